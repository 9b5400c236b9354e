/*
 * Starts a picture load as a detached task and waits for its end or a time limit, whichever comes
 * first. The two sides share a small heap object that is reached through a guarded pointer, so a
 * load that outlasts the wait finds it gone and reports nothing.
 */
#include "core/services/image_prefetch.h"

#include <QObject>
#include <QPointer>

#include "core/services/image_loader.h"
#include "core/utils/signal_wait.h"
#include "core/utils/start_detached.h"

namespace {

// Where the load tells the waiting step that it has ended.
class PrefetchWatch : public QObject {
  Q_OBJECT

 public:
  bool done = false;
  bool loaded = false;

 Q_SIGNALS:
  void finished();
};

QCoro::Task<void> load(QPointer<ImageLoader> loader, QUrl url, QPointer<PrefetchWatch> watch) {
  QImage image;
  if (loader) image = co_await loader->load(url);
  if (!watch) co_return;
  watch->done = true;
  watch->loaded = !image.isNull();
  Q_EMIT watch->finished();
}

}  // namespace

QCoro::Task<PrefetchOutcome> prefetchImage(ImageLoader* loader, QUrl url, std::chrono::milliseconds limit) {
  auto* watch = new PrefetchWatch;
  QPointer<PrefetchWatch> guard(watch);
  startDetached(load(loader, url, guard), QStringLiteral("load a picture ahead of a print"));
  // A load that ends without suspending, as on a cache hit, has emitted already; waiting then
  // would run into the limit.
  if (!watch->done) co_await SignalWait(watch, &PrefetchWatch::finished, limit);
  const PrefetchOutcome outcome = !watch->done    ? PrefetchOutcome::timedOut
                                  : watch->loaded ? PrefetchOutcome::loaded
                                                  : PrefetchOutcome::failed;
  watch->deleteLater();
  co_return outcome;
}

#include "image_prefetch.moc"
