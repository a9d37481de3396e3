#pragma once
// The loading threads. While a loader runs, the main thread only pumps window messages; the
// loader owns the graphics context, draws and presents its own loading screen, and loads.
#include <functional>

// The main thread's side, shared by every loader: sets gIsLoading, hands the graphics context
// over, starts the loader, pumps messages (waiting about 10 ms when none wait) until the loader
// clears gIsLoading, joins it and takes the context back.
// On the loader: the main thread's saved processor mask is restored, the context taken, the
// sequence run, the context released, then gLoaderBusy and gIsLoading cleared, in this order.
void RunLoadingThread(const std::function<void()>& sequence);

// Takes and dispatches every waiting message of the calling thread; returns false.
bool PumpMessagesWhileLoading();

// A loading screen's hold on the device: waits (yielding) while another holds it, then holds it.
void AcquireLoaderBusy();

// Main::LoadAll: the main loading thread running MainLoadSequence; then the application counts
// as active whatever focus did during the load.
void RunMainLoad();
// The main loading thread's procedure: MainLoadSequence (the sound thread sets its own priority).
void MainLoadThread();
// Everything the game loads once after the logos.
void MainLoadSequence();
// "CacheList.lua": every string of "List" becomes a sprite kept to the end, so its texture
// stays loaded.
void LoadCacheList();
