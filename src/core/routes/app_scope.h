#pragma once

#include <QPointer>

#include "features/auth/presentation/cubit/auth_cubit.h"

// The app-wide objects the root provides to every page it builds. A pointer
// left empty counts as "cannot be looked up".
struct AppScope {
  QPointer<AuthCubit> auth;
};
