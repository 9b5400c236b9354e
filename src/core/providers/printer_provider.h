#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <map>
#include <optional>

#include "core/enums/printer_type.h"

// The printer chosen for each role, read from the key-value store and
// remembered. The root and the print queue each keep an instance: a save
// through one makes every other instance forget what it remembered for the
// roles that read the keys written, so their next answer is what is stored.
// On the saving instance only the saved role's memory changes.
class PrinterProvider : public QObject {
  Q_OBJECT

 public:
  explicit PrinterProvider(QObject* parent = nullptr);
  ~PrinterProvider() override;

  // The remembered name, or the stored one (its fallback key where the first
  // holds no value). A remembered none is read again next time.
  QCoro::Task<std::optional<QString>> getPrinter(PrinterType type);
  // Writes the name under the role's keys, remembers it and notifies. False
  // when a write failed: the name is remembered for this run on this instance
  // but nobody is notified and the other instances keep their answers, since
  // the choice was not saved.
  QCoro::Task<bool> setPrinter(PrinterType type, QString name);
  // The cashier's printer.
  QCoro::Task<std::optional<QString>> defaultPrinter();

  // The keys a role reads, first key then fallback.
  static QStringList readKeys(PrinterType type);
  // The keys a role writes, in order.
  static QStringList writeKeys(PrinterType type);

 Q_SIGNALS:
  void changed();

 private:
  // Drops what is remembered for every role that reads one of the keys.
  void forgetRolesReading(const QStringList& keys);

  std::map<PrinterType, std::optional<QString>> remembered_;
};
