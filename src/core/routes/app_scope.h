#pragma once

#include <QPointer>

#include "core/providers/locale_provider.h"
#include "core/providers/printer_provider.h"
#include "features/auth/presentation/cubit/auth_cubit.h"
#include "features/customer_debt/presentation/cubit/customer_debt_detail_cubit.h"
#include "features/customer_debt/presentation/cubit/customer_debt_list_cubit.h"
#include "features/order/presentation/cubit/order_count_cubit.h"
#include "features/order/presentation/cubit/order_list_cubit.h"
#include "features/product/presentation/cubit/product_cubit.h"
#include "features/report/presentation/cubit/report_cubit.h"
#include "l10n/app_localizations.h"

// The app-wide objects the root provides to every page it builds. A pointer
// left empty counts as "cannot be looked up".
struct AppScope {
  QPointer<AuthCubit> auth;
  QPointer<LocaleProvider> locale;
  // The app-wide order list and counts.
  QPointer<OrderListCubit> orderList{};
  QPointer<OrderCountCubit> orderCount{};
  // The app-wide product list.
  QPointer<ProductCubit> product{};
  // The one state holder of every report page.
  QPointer<ReportCubit> report{};
  // The app-wide customer-debt list and detail.
  QPointer<CustomerDebtListCubit> customerDebtList{};
  QPointer<CustomerDebtDetailCubit> customerDebtDetail{};
  // The printer chosen per role, for the settings page and the dialogs.
  QPointer<PrinterProvider> printers{};

  // The language table of the current language.
  const AppLocalizations& l10n() const {
    return locale ? AppLocalizations::of(locale->locale()) : AppLocalizations::current();
  }
  bool isVietnamese() const { return l10n().isVietnamese(); }
};
