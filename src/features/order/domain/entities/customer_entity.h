/*
 * Holds a customer as plain values: a fresh one has id 0, empty texts and no dates or avatar, and
 * equality compares every field, madeBy included.
 */
#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

#include "core/entities/avatar_entity.h"
#include "core/entities/made_by.h"

// The customer of an order.
struct CustomerEntity {
  qint64 id = 0;
  QString fullName;
  QString phone;
  QString firstName;
  QString lastName;
  QString email;
  std::optional<QDateTime> birthday;
  QString gender;
  qint64 verified = 0;
  std::optional<QDateTime> createdAt;
  std::optional<QDateTime> updatedAt;
  std::optional<AvatarEntity> avatar;
  MadeBy madeBy = MadeBy::entity;

  bool operator==(const CustomerEntity&) const = default;
};
