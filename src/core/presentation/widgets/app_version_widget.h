#pragma once

#include <QWidget>
#include <functional>
#include <optional>

class KimoText;

// "Version: 1.4.0+27-prod", centred, small and faint. Empty until the version
// has been read; "Version: N/A" when it cannot be read.
class AppVersionWidget : public QWidget {
  Q_OBJECT

 public:
  // Reads the installed version; empty when it is not known.
  using VersionReader = std::function<std::optional<QString>()>;

  explicit AppVersionWidget(QWidget* parent = nullptr);
  AppVersionWidget(VersionReader reader, QWidget* parent);

  // The text shown; empty while the version is being read.
  QString text() const;
  static QString textFor(const std::optional<QString>& version);

 private:
  KimoText* label_;
};
