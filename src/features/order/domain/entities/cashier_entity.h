#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

#include "core/entities/made_by.h"

// The staff user who took a receipt. The account's verification token that the
// back office sends along is a secret and is deliberately not kept.
struct CashierEntity {
  qint64 id = 0;
  QString name;
  QString email;
  QString phone;
  std::optional<QDateTime> emailVerifiedAt;
  qint64 verified = 0;
  std::optional<QDateTime> verifiedAt;
  std::optional<QDateTime> createdAt;
  std::optional<QDateTime> updatedAt;
  std::optional<QDateTime> deletedAt;
  std::optional<qint64> tasId;
  qint64 status = 0;
  qint64 needToCheckin = 0;
  MadeBy madeBy = MadeBy::entity;

  bool operator==(const CashierEntity&) const = default;
};
