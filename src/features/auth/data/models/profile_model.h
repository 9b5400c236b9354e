#pragma once

#include <QJsonObject>

#include "features/auth/domain/entities/profile.h"

// Reads the staff profile leniently: missing or malformed members give empty
// values, list entries that are not maps (or texts, for permissions) are skipped.
struct ProfileModel : Profile {
  ProfileModel() = default;
  explicit ProfileModel(Profile value) : Profile(std::move(value)) {}

  static ProfileModel fromJson(const QJsonObject& json);
  static RoleDto roleFromJson(const QJsonObject& json);
  static RestaurantDto restaurantFromJson(const QJsonObject& json);
};
