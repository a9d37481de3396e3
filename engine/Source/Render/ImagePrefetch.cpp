/*
 * Decodes pictures on worker threads while a loading scope is open. The scope starts the workers
 * and hooks script compilation; the hook scans each data file for quoted picture names and
 * announces them as jobs. Workers take names from the queue, decode them and mark the jobs done,
 * and Take hands the pixels to the texture load. Jobs, queue and byte total are shared through one
 * global object and change under its lock, which is released during the decode itself.
 */
#include "Render/ImagePrefetch.h"

#include "App/TimerManager.h"
#include "Render/Texture.h"
#include "Render/TextureManager.h"
#include "Script/LuaScript.h"
#include "Util/StringConv.h"

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace Ravelin {

namespace {

// Decoded pixels waiting for their load, at most; later announcements are left to the loads.
constexpr std::size_t kPendingBytes = 64u << 20;
constexpr unsigned kMaxWorkers = 4;

// The state moves from Queued to Running to Done under the lock. The image and usable flag may be
// read only once it is Done.
struct Job {
    enum class State { Queued, Running, Done } state = State::Queued;
    bool usable = false;
    DecodedImage image;
};

struct Prefetcher {
    std::mutex lock;
    std::condition_variable wake; // workers: a job or the end
    std::condition_variable done; // Take: a job finished
    std::map<std::string, std::unique_ptr<Job>> jobs;
    std::deque<std::string> queue;
    std::vector<std::thread> workers;
    std::thread::id owner;
    std::uint32_t maxSize = 16384;
    std::size_t bytes = 0; // the pixels of announced jobs
    bool active = false;
    bool stop = false;

    void Work()
    {
        TimerManager::UnpinCallingThread();
        std::unique_lock<std::mutex> guard(lock);
        for (;;) {
            wake.wait(guard, [this] { return stop || !queue.empty(); });
            // Stop is tested before the queue is used, so names still waiting at the end of the
            // scope are never decoded.
            if (stop)
                return;
            const std::string name = std::move(queue.front());
            queue.pop_front();
            auto found = jobs.find(name);
            if (found == jobs.end())
                continue;
            // The pointer outlives the unlock below: Take waits for a running job instead of
            // erasing it, and the scope clears the map only after joining the workers.
            Job* job = found->second.get();
            job->state = Job::State::Running;
            guard.unlock();
            DecodedImage image;
            // maxSize is read without the lock because it is set before the workers start and
            // stays unchanged until they are joined.
            const bool usable = ReadDecodedImage(name, maxSize, true, true, image);
            guard.lock();
            job->image = std::move(image);
            job->usable = usable;
            job->state = Job::State::Done;
            // Pixels count only once decoded. A 1024 x 1024 image adds 4 MiB, so sixteen of them
            // untaken reach the 64 MiB limit and Announce queues nothing more.
            bytes += job->image.pixels.size() * sizeof(std::uint32_t);
            done.notify_all();
        }
    }
};

Prefetcher gPrefetch;

bool EndsWith(const std::string& text, const char* tail)
{
    // The length test comes first, since the subtraction would wrap for a text shorter than the
    // tail.
    const std::size_t n = std::strlen(tail);
    return text.size() >= n && text.compare(text.size() - n, n, tail) == 0;
}

// Every quoted string in the data file that names a PNG or JPEG picture.
void AnnounceNamedImages(const char* data, std::size_t size)
{
    if (std::this_thread::get_id() != gPrefetch.owner)
        return;
    for (std::size_t i = 0; i < size; ++i) {
        const char quote = data[i];
        if (quote != '"' && quote != '\'')
            continue;
        std::size_t end = i + 1;
        // A string counts only if its own quote closes it on the same line with no backslash
        // inside; otherwise the scan resumes after the character that stopped it.
        while (end < size && data[end] != quote && data[end] != '\n' && data[end] != '\\')
            ++end;
        if (end >= size || data[end] != quote) {
            i = end;
            continue;
        }
        const std::string text = DataFileKey(std::string(data + i + 1, end - i - 1));
        if (EndsWith(text, ".png") || EndsWith(text, ".jpg"))
            ImagePrefetch::Announce(text);
        // Steps past the closing quote, which would otherwise be taken for the start of another
        // string.
        i = end;
    }
}

} // namespace

ImagePrefetch::Scope::Scope(std::uint32_t maxSize)
{
    std::lock_guard<std::mutex> guard(gPrefetch.lock);
    // A scope opened while another is active starts nothing.
    if (gPrefetch.active)
        return;
    gPrefetch.active = true;
    gPrefetch.stop = false;
    gPrefetch.owner = std::this_thread::get_id();
    gPrefetch.maxSize = maxSize;
    const unsigned cores = std::thread::hardware_concurrency();
    // One core is left for the loading thread: 8 cores give 7, cut to 4, while 2 cores or an
    // unknown count of 0 give 1.
    const unsigned workers = std::clamp(cores > 1 ? cores - 1 : 1u, 1u, kMaxWorkers);
    for (unsigned i = 0; i < workers; ++i)
        gPrefetch.workers.emplace_back([] { gPrefetch.Work(); });
    LuaScript::SetCompileHook(&AnnounceNamedImages);
}

ImagePrefetch::Scope::~Scope()
{
    std::vector<std::thread> workers;
    {
        std::lock_guard<std::mutex> guard(gPrefetch.lock);
        if (!gPrefetch.active || gPrefetch.owner != std::this_thread::get_id())
            return;
        LuaScript::SetCompileHook(nullptr);
        // Set under the lock, so a worker between its test and its sleep cannot miss the wake-up
        // that follows.
        gPrefetch.stop = true;
        workers.swap(gPrefetch.workers);
    }
    gPrefetch.wake.notify_all();
    // Joined without the lock, which a worker needs to store its result and leave; holding it here
    // would deadlock. A decode under way is finished first.
    for (std::thread& worker : workers)
        worker.join();
    std::lock_guard<std::mutex> guard(gPrefetch.lock);
    gPrefetch.jobs.clear();
    gPrefetch.queue.clear();
    gPrefetch.bytes = 0;
    gPrefetch.owner = std::thread::id();
    // Stays true until the workers are gone and the jobs cleared, so no new scope can start on
    // leftover state.
    gPrefetch.active = false;
}

void ImagePrefetch::Announce(const std::string& name)
{
    {
        std::lock_guard<std::mutex> guard(gPrefetch.lock);
        if (!gPrefetch.active || gPrefetch.stop || gPrefetch.bytes >= kPendingBytes
            || gPrefetch.jobs.count(name) != 0)
            return;
    }
    // The textures belong to the loading thread, which is the one announcing.
    TextureManager* textures = TextureManager::getSingletonPtr();
    if (textures == nullptr || textures->Holds(name))
        return;
    {
        std::lock_guard<std::mutex> guard(gPrefetch.lock);
        // Job and queue entry are added under one lock, because Take expects every Queued job to
        // be in the queue. The earlier duplicate test still holds here only because a single
        // thread announces.
        gPrefetch.jobs.emplace(name, std::make_unique<Job>());
        gPrefetch.queue.push_back(name);
    }
    gPrefetch.wake.notify_one();
}

bool ImagePrefetch::Take(const std::string& name, DecodedImage& out)
{
    std::unique_lock<std::mutex> guard(gPrefetch.lock);
    auto found = gPrefetch.jobs.find(name);
    if (found == gPrefetch.jobs.end())
        return false;
    Job* job = found->second.get();
    if (job->state == Job::State::Queued) {
        // Not begun: the load reads it itself sooner than a worker would.
        gPrefetch.queue.erase(std::find(gPrefetch.queue.begin(), gPrefetch.queue.end(), name));
        gPrefetch.jobs.erase(found);
        return false;
    }
    // Waiting releases the lock so the worker can finish. The iterator stays valid meanwhile, as
    // inserting into or erasing other entries of a map does not disturb it.
    gPrefetch.done.wait(guard, [job] { return job->state == Job::State::Done; });
    const bool usable = job->usable;
    // Subtracted before the move below empties the pixels; the minimum keeps the unsigned total
    // from wrapping.
    gPrefetch.bytes -= std::min(gPrefetch.bytes, job->image.pixels.size() * sizeof(std::uint32_t));
    if (usable)
        out = std::move(job->image);
    gPrefetch.jobs.erase(found);
    return usable;
}

// Queued and running jobs count as well as decoded ones.
std::size_t ImagePrefetch::Pending()
{
    std::lock_guard<std::mutex> guard(gPrefetch.lock);
    return gPrefetch.jobs.size();
}

} // namespace Ravelin
