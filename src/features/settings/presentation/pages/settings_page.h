#pragma once

#include <QPointer>
#include <QWidget>

#include "core/routes/app_router.h"

class KimoText;
class QPushButton;
class QVBoxLayout;
class SettingsCubit;
class ToggleSwitch;

// The general settings at "/settings": a card to the printer settings and the
// notification-sound switch with a test sound.
class SettingsPage : public QWidget {
  Q_OBJECT

 public:
  explicit SettingsPage(const PageContext& context, QWidget* parent = nullptr);
  ~SettingsPage() override;

  SettingsCubit* cubit() const { return cubit_; }
  ToggleSwitch* soundSwitch() const { return switch_; }
  QWidget* printerCard() const { return printerCard_; }
  QPushButton* testSoundButton() const { return testSound_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void build();
  void onState();

  QPointer<AppRouter> router_;
  AppScope scope_;
  SettingsCubit* cubit_;
  QWidget* content_ = nullptr;
  QWidget* printerCard_ = nullptr;
  ToggleSwitch* switch_ = nullptr;
  QPushButton* testSound_ = nullptr;
};
