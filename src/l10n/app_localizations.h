#pragma once

#include <QString>
#include <QStringList>

// The texts that exist in both languages. A caller takes the current table and
// picks the text; each entry holds its English and Vietnamese versions side by
// side.
//
//   const AppLocalizations& l10n = AppLocalizations::current();
//   title->setText(l10n.sessionExpiredTitle());
class AppLocalizations {
 public:
  virtual ~AppLocalizations() = default;

  // "en" or "vi".
  virtual QString localeName() const = 0;
  bool isVietnamese() const { return localeName() == QLatin1String("vi"); }

  // The table of a language code: Vietnamese for "vi", English for anything else.
  static const AppLocalizations& of(const QString& code);
  // The table of the application's current language (Vietnamese until the root sets it).
  static const AppLocalizations& current();
  static void setCurrentLocale(const QString& code);
  // The supported codes, in order.
  static QStringList supportedLocales();
  static bool isSupported(const QString& code);

  // Session expired dialog.
  QString sessionExpiredTitle() const { return pick("Session Expired", "Phiên đăng nhập hết hạn"); }
  QString sessionExpiredMessage() const {
    return pick("Your session has expired. Please login again to continue.",
                "Phiên đăng nhập của bạn đã hết hạn. Vui lòng đăng nhập lại để tiếp tục sử dụng ứng dụng.");
  }
  QString logout() const { return pick("Logout", "Đăng xuất"); }
  QString back() const { return pick("Back", "Trở về"); }

  // Common.
  QString anErrorOccurred() const { return pick("An error occurred", "Có lỗi xảy ra"); }
  QString errorWhilePrinting(const QString& error) const {
    return pick("Error while printing: ", "Lỗi khi in: ") + error;
  }

 protected:
  // The version of this table's language.
  QString pick(const char* english, const char* vietnamese) const {
    return QString::fromUtf8(isVietnamese() ? vietnamese : english);
  }
};

class AppLocalizationsEn final : public AppLocalizations {
 public:
  QString localeName() const override { return QStringLiteral("en"); }
};

class AppLocalizationsVi final : public AppLocalizations {
 public:
  QString localeName() const override { return QStringLiteral("vi"); }
};
