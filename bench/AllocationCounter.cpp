/*
 * Replaces the global operator new and delete so that a benchmark can count its allocations and,
 * when asked, learn which call stacks made them. Each allocation passes through Counted, which
 * adds it to the main or the set-aside total and may hand it to Sampled to be filed under its
 * stack. Sampled counts stay pending until EndFrame adds them to the kept totals or discards them.
 * PrintSites then ranks the kept stacks and uses addr2line to name their frames. Sampling needs
 * the BENCH_ALLOC_SITES environment variable and a call to SetSampling; counting needs neither.
 */
#include "AllocationCounter.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdlib>
#include <dlfcn.h>
#include <filesystem>
#include <map>
#include <execinfo.h>
#include <new>
#include <string>
#include <vector>

namespace {

std::atomic<std::uint64_t> gAllocations { 0 };
std::atomic<std::uint64_t> gSetAside { 0 };
// How many SetAside objects are alive on this thread. A depth, not a flag, lets them nest, and
// other threads go on counting normally.
thread_local int tSetAside = 0;

// The call-stack table: open addressing on the stack's hash, under a spin lock, never growing
// (a stack that finds it full is counted as dropped), so keeping a site allocates nothing.
constexpr int kDepth = 18;
constexpr int kSkip = 1; // Sampled; the counter's other frames are left out when printed
constexpr std::size_t kSlots = 8192;
struct Site {
    std::array<void*, kDepth> frames {};
    int depth = 0;
    bool used = false;
    std::uint64_t pending = 0;    // this frame's, until EndFrame keeps or drops them
    std::uint64_t count = 0;      // kept
    std::uint64_t frameCount = 0; // frames kept that it allocated in
};
Site gSites[kSlots];
// A slot is entered only when its pending count leaves zero, so it appears at most once per frame
// and kSlots entries are enough.
std::size_t gTouched[kSlots]; // the slots with pending allocations
std::size_t gTouchedCount = 0;
std::atomic_flag gSitesLock = ATOMIC_FLAG_INIT;
std::atomic<bool> gSampling { false };
std::uint64_t gDropped = 0;
// Set while this thread is inside Sampled. If backtrace allocates, that allocation comes back here
// and would recurse without end; with the flag it is still counted, but not sampled.
thread_local bool tInSampler = false;

// Spins until the flag is free. The acquire pairs with the release in UnlockSites, so the new
// holder sees the table as the last one left it. Nothing done under this lock may allocate while
// sampling is on, or the thread could wait for itself.
void LockSites()
{
    while (gSitesLock.test_and_set(std::memory_order_acquire)) {
    }
}

void UnlockSites() { gSitesLock.clear(std::memory_order_release); }

void Sampled()
{
    if (tInSampler)
        return;
    tInSampler = true;
    // One entry more than is kept, because the first frame is Sampled itself: up to 19 are
    // captured and 18 stored.
    void* raw[kDepth + kSkip];
    const int got = backtrace(raw, kDepth + kSkip);
    const int depth = std::max(0, got - kSkip);
    // Mixes the return addresses in order into a starting slot. Two stacks may share a hash, so
    // the frames are compared in full below.
    std::uint64_t hash = 1469598103934665603ull;
    for (int i = 0; i < depth; ++i)
        hash = (hash ^ reinterpret_cast<std::uintptr_t>(raw[kSkip + i])) * 1099511628211ull;
    LockSites();
    bool kept = false;
    // Tries the slots one after another from the hash, going from 8191 on to 0. Slots are never
    // freed, so reaching an unused one proves that the stack is not in the table yet, and it is
    // stored there.
    for (std::size_t n = 0; n < kSlots && !kept; ++n) {
        const std::size_t slot = (hash + n) % kSlots;
        Site& site = gSites[slot];
        if (!site.used) {
            std::copy(raw + kSkip, raw + kSkip + depth, site.frames.begin());
            site.depth = depth;
            site.used = true;
        } else if (site.depth != depth || !std::equal(raw + kSkip, raw + kSkip + depth, site.frames.begin()))
            continue;
        // The first allocation from this stack since the last EndFrame also notes the slot, so
        // that EndFrame can find it without searching the whole table.
        if (site.pending++ == 0)
            gTouched[gTouchedCount++] = slot;
        kept = true;
    }
    if (!kept)
        ++gDropped;
    UnlockSites();
    tInSampler = false;
}

// Set-aside allocations go to their own total and are never sampled. The totals use relaxed order
// because they only need to add up, not to order other memory.
void Counted()
{
    if (tSetAside > 0) {
        gSetAside.fetch_add(1, std::memory_order_relaxed);
        return;
    }
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (gSampling.load(std::memory_order_relaxed))
        Sampled();
}

void* Allocate(std::size_t size)
{
    // Counted before malloc is tried, so a failed request is included in the total.
    Counted();
    // malloc(0) may return null, which would look like a failure here, so an empty request asks
    // for one byte.
    if (void* p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t align)
{
    Counted();
    const auto alignment = static_cast<std::size_t>(align);
    // The size is rounded up to a multiple of the alignment, as aligned_alloc was specified to
    // need: 100 bytes at alignment 64 become 128. A size of zero becomes one whole alignment unit.
    const std::size_t rounded = (size + alignment - 1) / alignment * alignment;
    if (void* p = std::aligned_alloc(alignment, rounded == 0 ? alignment : rounded))
        return p;
    throw std::bad_alloc();
}

} // namespace

std::uint64_t benchalloc::Count() { return gAllocations.load(std::memory_order_relaxed); }
std::uint64_t benchalloc::SetAsideCount() { return gSetAside.load(std::memory_order_relaxed); }
// Affects only the thread that makes the object, so it must be destroyed on that same thread for
// the depth to return to its old value.
benchalloc::SetAside::SetAside() { ++tSetAside; }
benchalloc::SetAside::~SetAside() { --tSetAside; }

bool benchalloc::SitesWanted() { return std::getenv("BENCH_ALLOC_SITES") != nullptr; }

// Closes a frame by visiting only the touched slots. A stack with 5 pending allocations gains 5 in
// count but 1 in frameCount when the frame is kept; otherwise the 5 are dropped. Pending returns
// to zero either way, which Sampled relies on to note the slot again.
void benchalloc::EndFrame(bool kept)
{
    LockSites();
    for (std::size_t n = 0; n < gTouchedCount; ++n) {
        Site& site = gSites[gTouched[n]];
        if (kept) {
            site.count += site.pending;
            ++site.frameCount;
        }
        site.pending = 0;
    }
    gTouchedCount = 0;
    UnlockSites();
}

void benchalloc::SetSampling(bool on)
{
    // Turning sampling on does nothing unless the environment variable is set; turning it off
    // always works.
    if (on && !SitesWanted())
        return;
    if (on) {
        void* warm[2];
        backtrace(warm, 2); // loads the unwinder before the first sampled allocation
    }
    gSampling.store(on, std::memory_order_relaxed);
}

namespace {

// "function  @ file:line" for each return address, inlined calls first, one addr2line run per
// module with all of its addresses.
std::map<void*, std::vector<std::string>> Describe(const std::vector<void*>& addresses)
{
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    std::map<std::string, std::vector<std::pair<void*, std::uintptr_t>>> byModule;
    std::map<void*, std::vector<std::string>> described;
    for (void* address : addresses) {
        Dl_info info {};
        // A return address points past its call: one byte back lands on the call's line.
        const auto at = reinterpret_cast<std::uintptr_t>(address) - 1;
        // An address that belongs to no known module is described as "?" and left out of the
        // addr2line runs.
        if (dladdr(reinterpret_cast<void*>(at), &info) == 0 || info.dli_fname == nullptr) {
            described[address] = { "?" };
            continue;
        }
        // The program's own name may be relative to a folder no longer current.
        const std::string file = info.dli_fname[0] == '/' ? info.dli_fname : self;
        // addr2line gets the offset from the module's load base: return address 0x5235 in a module
        // loaded at 0x5000 is asked for as 0x234, one byte having been taken off above.
        byModule[file].emplace_back(address, at - reinterpret_cast<std::uintptr_t>(info.dli_fbase));
    }
    for (const auto& [file, offsets] : byModule) {
        // The -a option prints each address before its answer, which the parser below needs to
        // tell the answers apart. -f adds function names, -C makes C++ names readable and -i lists
        // the inlined callers.
        std::string command = "addr2line -a -f -C -i -e '" + file + "'";
        for (const auto& entry : offsets) {
            char hex[32];
            std::snprintf(hex, sizeof hex, " 0x%lx", static_cast<unsigned long>(entry.second));
            command += hex;
        }
        command += " 2>/dev/null";
        std::vector<std::string> lines;
        if (std::FILE* pipe = popen(command.c_str(), "r")) {
            char line[4096];
            while (std::fgets(line, sizeof line, pipe) != nullptr) {
                std::string text = line;
                if (!text.empty() && text.back() == '\n')
                    text.pop_back();
                lines.push_back(text);
            }
            pclose(pipe);
        }
        // Each address's answer starts with the address itself, then function and place pairs.
        std::size_t entry = 0;
        std::vector<std::string>* into = nullptr;
        std::string function;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].rfind("0x", 0) == 0 && entry < offsets.size()) {
                into = &described[offsets[entry++].first];
                function.clear();
                continue;
            }
            if (into == nullptr)
                continue;
            if (function.empty()) {
                // Longer names are cut to 97 characters plus three dots, 100 in all.
                function = lines[i].size() > 100 ? lines[i].substr(0, 97) + "..." : lines[i];
                continue;
            }
            std::string place = lines[i];
            // Keeps the path from the last "Source" folder on, so /x/Source/Game/A.cpp:5 becomes
            // Source/Game/A.cpp:5. Other places are cut to the file name and line.
            const std::size_t source = place.rfind("/Source/");
            if (source != std::string::npos)
                place = place.substr(source + 1);
            else if (place.rfind('/') != std::string::npos)
                place = place.substr(place.rfind('/') + 1);
            into->push_back(function + "  @ " + place);
            function.clear();
        }
    }
    return described;
}

} // namespace

void benchalloc::PrintSites(std::FILE* out)
{
    if (!SitesWanted())
        return;
    // Sampling is off while the report is made, so that its own allocations do not alter the table
    // being read. The former state is restored at the end.
    const bool was = gSampling.exchange(false);
    // The variable's value is also the number of stacks to print. Zero, a negative number or text
    // that is no number gives 20.
    int wanted = std::atoi(std::getenv("BENCH_ALLOC_SITES"));
    if (wanted <= 0)
        wanted = 20;
    std::vector<const Site*> sites;
    std::uint64_t total = 0;
    // Only counts already kept by EndFrame are reported; allocations still pending are left out.
    // The total is summed before the list is shortened, so it covers the stacks that are not
    // printed too.
    for (const Site& site : gSites)
        if (site.count > 0) {
            sites.push_back(&site);
            total += site.count;
        }
    std::sort(sites.begin(), sites.end(), [](const Site* a, const Site* b) { return a->count > b->count; });
    std::fprintf(out, "allocation sites: %llu allocations sampled, %zu stacks, %llu dropped\n",
                 static_cast<unsigned long long>(total), sites.size(), static_cast<unsigned long long>(gDropped));
    if (sites.size() > std::size_t(wanted))
        sites.resize(std::size_t(wanted));
    std::vector<void*> addresses;
    for (const Site* site : sites)
        addresses.insert(addresses.end(), site->frames.begin(), site->frames.begin() + site->depth);
    std::sort(addresses.begin(), addresses.end());
    // Stacks share many frames, so duplicates are removed and each address is looked up once.
    addresses.erase(std::unique(addresses.begin(), addresses.end()), addresses.end());
    const std::map<void*, std::vector<std::string>> described = Describe(addresses);
    for (std::size_t i = 0; i < sites.size(); ++i) {
        std::fprintf(out, "#%zu  %llu allocations in %llu frames\n", i + 1,
                     static_cast<unsigned long long>(sites[i]->count), static_cast<unsigned long long>(sites[i]->frameCount));
        // Skips the counter's own frames at the top of the stack. Once a line from elsewhere is
        // met the flag stays false, so every later line of this stack is printed, even one that
        // begins with "operator new".
        bool counter = true;
        for (int f = 0; f < sites[i]->depth; ++f)
            for (const std::string& line : described.at(sites[i]->frames[f])) {
                counter = counter
                    && (line.find("AllocationCounter.cpp") != std::string::npos || line.rfind("operator new", 0) == 0);
                if (!counter)
                    std::fprintf(out, "    %s\n", line.c_str());
            }
    }
    gSampling.store(was);
}
void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    // The nothrow forms must report failure as null, so the exception from Allocate is caught
    // here.
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new(std::size_t size, std::align_val_t align) { return AllocateAligned(size, align); }
void* operator new[](std::size_t size, std::align_val_t align) { return AllocateAligned(size, align); }
// Memory from both malloc and aligned_alloc is released with free, so all the delete forms do the
// same and can ignore the size and alignment they are given.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
