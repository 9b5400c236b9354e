/*
 * Registers the bundled font files once per process and builds the fonts for the layouts from
 * them. font() triggers the registration itself, so callers need no set-up call, but a
 * QGuiApplication must exist before the first one.
 */
#include "features/receipt/presentation/layouts/receipt_fonts.h"

#include <QFontDatabase>
#include <QGuiApplication>

#include "core/config/app_assets.h"
#include "core/logs/talker_service.h"

namespace {

const QString kFamily = QStringLiteral("Noto Sans");
const QString kSymbols = QStringLiteral("Noto Sans Symbols");

// Whether every bundled face was registered; tried once.
bool registered() {
  // The static keeps the first result, failure included, so nothing is tried again later.
  static const bool ok = [] {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return false;
    initAppAssets();
    bool all = true;
    for (const char* file : {"NotoSans-Regular.ttf", "NotoSans-Medium.ttf", "NotoSans-SemiBold.ttf",
                             "NotoSans-Bold.ttf", "NotoSansSymbols-Bold.ttf"}) {
      const QString path = QStringLiteral(":/fonts/") + QLatin1String(file);
      // A failed file is logged and the loop goes on, so the remaining faces are still tried.
      if (QFontDatabase::addApplicationFont(path) < 0) {
        all = false;
        TalkerService::log(QStringLiteral("Cannot load font ") + path, QStringLiteral("ReceiptFonts"));
      }
    }
    return all;
  }();
  return ok;
}

QFont::Weight qtWeight(ReceiptFonts::Weight weight) {
  switch (weight) {
    case ReceiptFonts::Weight::regular: return QFont::Normal;
    case ReceiptFonts::Weight::medium: return QFont::Medium;
    case ReceiptFonts::Weight::semiBold: return QFont::DemiBold;
    case ReceiptFonts::Weight::bold: return QFont::Bold;
  }
  return QFont::Normal;
}

}  // namespace

bool ReceiptFonts::ensureLoaded() { return registered(); }

QString ReceiptFonts::family() { return kFamily; }

QFont ReceiptFonts::font(int size, Weight weight) {
  // The result is not needed: with a face missing, Qt picks a substitute for the family.
  ensureLoaded();
  QFont font;
  // Arrows and other signs the text face lacks come from the symbols face.
  font.setFamilies({kFamily, kSymbols});
  // Pixels and not points, so the size does not depend on the screen's DPI.
  font.setPixelSize(size);
  font.setWeight(qtWeight(weight));
  font.setStyle(QFont::StyleNormal);
  font.setHintingPreference(QFont::PreferNoHinting);
  font.setKerning(true);
  return font;
}
