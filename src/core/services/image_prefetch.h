#pragma once

#include <QCoroTask>
#include <QUrl>
#include <chrono>

class ImageLoader;

enum class PrefetchOutcome { loaded, failed, timedOut };

// Loads a picture into the loader's cache ahead of a print that shows it, and
// waits for it at most `limit`. A load still running when the limit passes
// goes on and still lands in the cache.
QCoro::Task<PrefetchOutcome> prefetchImage(ImageLoader* loader, QUrl url, std::chrono::milliseconds limit);
