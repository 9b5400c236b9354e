#include "di/injection.h"

#include <QNetworkAccessManager>

#include "core/network/api_client.h"
#include "core/network/pusher_client.h"
#include "core/platform/file_save_dialog.h"
#include "core/providers/printer_provider.h"
#include "core/services/demo_printing.h"
#include "core/services/export_file_saver.h"
#include "core/services/image_loader.h"
#include "core/services/printer_service.h"
#include "core/services/pusher_event_handler.h"
#include "core/services/pusher_printing_service.h"
#include "core/services/pusher_service.h"
#include "core/services/realtime_connector.h"
#include "core/services/sound_service.h"
#include "core/utils/start_detached.h"
#include "di/service_locator.h"
#include "features/auth/data/datasources/auth_remote_data_source.h"
#include "features/auth/data/repositories/auth_repository_impl.h"
#include "features/auth/presentation/cubit/auth_cubit.h"
#include "features/customer_debt/data/datasources/customer_debt_remote_data_source.h"
#include "features/customer_debt/data/repositories/customer_debt_repository_impl.h"
#include "features/customer_debt/presentation/cubit/customer_debt_detail_cubit.h"
#include "features/customer_debt/presentation/cubit/customer_debt_list_cubit.h"
#include "features/order/data/datasources/order_remote_data_source_impl.h"
#include "features/order/data/repositories/order_repository_impl.h"
#include "features/order/domain/repositories/order_repository.h"
#include "features/order/presentation/cubit/engine_promotions_cubit.h"
#include "features/order/presentation/cubit/order_action_cubit.h"
#include "features/order/presentation/cubit/order_count_cubit.h"
#include "features/order/presentation/cubit/order_detail_cubit.h"
#include "features/order/presentation/cubit/order_list_cubit.h"
#include "features/product/data/datasources/product_remote_data_source.h"
#include "features/product/data/repositories/product_repository_impl.h"
#include "features/product/presentation/cubit/product_cubit.h"
#include "features/report/data/datasources/report_remote_data_source_impl.h"
#include "features/report/data/repositories/report_repository_impl.h"
#include "features/report/presentation/cubit/report_cubit.h"
#include "features/report_detail/data/datasources/report_detail_remote_data_source_impl.h"
#include "features/report_detail/data/repositories/report_detail_repository_impl.h"
#include "features/report_detail/presentation/cubit/report_detail_cubit.h"
#include "features/settings/data/repositories/settings_repository_impl.h"
#include "features/settings/presentation/cubit/settings_cubit.h"

void registerPrinting(const QString& standInPrinter) {
  // The factory keeps the one printer service; the locator only hands it out.
  sl.registerInstance<PrinterService>(standInPrinter.isEmpty() ? PrinterServiceFactory::create()
                                                               : DemoPrinting::printerService(standInPrinter));
  // The print queue, on the locator's printer choices (not the root's).
  sl.registerLazySingleton<PusherPrintingService>([standInPrinter] {
    auto* queue = new PusherPrintingService(sl.get<PrinterService>(), sl.get<PrinterProvider>());
    // A demo build gives every role without a printer the first one listed.
    if (!standInPrinter.isEmpty()) {
      startDetached(DemoPrinting::choosePrinters(sl.get<PrinterProvider>(), sl.get<PrinterService>()),
                    QStringLiteral("DemoPrinting.choosePrinters"));
    }
    return queue;
  });
}

void init() {
  // Each feature adds its registrations here.
  sl.registerLazySingleton<QNetworkAccessManager>([] { return new QNetworkAccessManager(); });
  sl.registerLazySingleton<ApiClient>([] { return new ApiClient(sl.get<QNetworkAccessManager>()); });
  sl.registerLazySingleton<SoundService>([] { return new SoundService(); });
  // The one real-time connection of the process.
  sl.registerLazySingleton<PusherClient>([] { return new PusherClient(); });
  // Pictures named by server URLs, without the session token.
  sl.registerLazySingleton<ImageLoader>([] { return new ImageLoader(sl.get<QNetworkAccessManager>()); });
  // The print queue's printer choices; the root keeps an instance of its own.
  sl.registerLazySingleton<PrinterProvider>([] { return new PrinterProvider(); });
  registerPrinting(DemoPrinting::standInPrinter());

  // Product list.
  sl.registerLazySingleton<ProductRemoteDataSource>(
      [] { return new ProductRemoteDataSourceImpl(sl.get<ApiClient>()); });
  sl.registerLazySingleton<ProductRepository>(
      [] { return new ProductRepositoryImpl(sl.get<ProductRemoteDataSource>()); });
  sl.registerFactory<ProductCubit>([] { return new ProductCubit(sl.get<ProductRepository>()); });

  // Sign-in, settings and the real-time service's session calls.
  sl.registerFactory<AuthCubit>([] { return new AuthCubit(sl.get<AuthRepository>()); });
  sl.registerFactory<SettingsCubit>(
      [] { return new SettingsCubit(sl.get<SettingsRepository>(), sl.get<SoundService>()); });
  sl.registerLazySingleton<AuthRepository>([] { return new AuthRepositoryImpl(sl.get<ApiClient>()); });
  sl.registerLazySingleton<SettingsRepository>([] { return new SettingsRepositoryImpl(); });
  sl.registerLazySingleton<AuthRemoteDataSource>([] {
    sl.get<ApiClient>();
    return new AuthRemoteDataSourceImpl();
  });
  // The real-time service, its event handler and the printing it starts.
  sl.registerLazySingleton<PusherEventHandler>(
      [] { return new PusherEventHandler(sl.get<PusherClient>(), sl.get<SoundService>()); });
  sl.registerLazySingleton<RealtimeConnector>([] {
    return new PusherService(sl.get<PusherClient>(), sl.get<PusherEventHandler>(),
                             sl.get<PusherPrintingService>());
  });

  // Orders: one data source and one repository for the process.
  sl.registerLazySingleton<OrderRemoteDataSource>(
      [] { return new OrderRemoteDataSourceImpl(sl.get<ApiClient>()); });
  sl.registerLazySingleton<OrderRepository>(
      [] { return new OrderRepositoryImpl(sl.get<OrderRemoteDataSource>()); });

  // Order state holders: a new one on every request.
  sl.registerFactory<OrderListCubit>([] { return new OrderListCubit(sl.get<OrderRepository>()); });
  sl.registerFactory<OrderCountCubit>([] { return new OrderCountCubit(sl.get<OrderRepository>()); });
  sl.registerFactory<OrderDetailCubit>([] { return new OrderDetailCubit(sl.get<OrderRepository>()); });
  sl.registerFactory<OrderActionCubit>([] { return new OrderActionCubit(sl.get<OrderRepository>()); });
  sl.registerFactory<EnginePromotionsCubit>(
      [] { return new EnginePromotionsCubit(sl.get<OrderRepository>()); });

  // Reports, drill-downs and customer debts: one data source and one repository each.
  sl.registerLazySingleton<ReportRemoteDataSource>(
      [] { return new ReportRemoteDataSourceImpl(sl.get<ApiClient>()); });
  sl.registerLazySingleton<ReportRepository>(
      [] { return new ReportRepositoryImpl(sl.get<ReportRemoteDataSource>()); });
  // Exports ask for a place through the platform's save dialog, registered by the
  // widget side at start-up; without one they go to the Downloads folder.
  sl.registerLazySingleton<ExportFileSaver>([] {
    return new ExportFileSaver(sl.isRegistered<FileSaveDialog>() ? sl.get<FileSaveDialog>() : nullptr);
  });
  // The root keeps one for every report page; any other request gets a new one.
  sl.registerFactory<ReportCubit>(
      [] { return new ReportCubit(sl.get<ReportRepository>(), sl.get<ExportFileSaver>()); });
  sl.registerLazySingleton<ReportDetailRemoteDataSource>(
      [] { return new ReportDetailRemoteDataSourceImpl(sl.get<ApiClient>()); });
  sl.registerLazySingleton<ReportDetailRepository>(
      [] { return new ReportDetailRepositoryImpl(sl.get<ReportDetailRemoteDataSource>()); });
  // Each drill-down page gets a holder of its own.
  sl.registerFactory<ReportDetailCubit>(
      [] { return new ReportDetailCubit(sl.get<ReportDetailRepository>(), sl.get<ExportFileSaver>()); });
  sl.registerLazySingleton<CustomerDebtRemoteDataSource>(
      [] { return new CustomerDebtRemoteDataSourceImpl(sl.get<ApiClient>()); });
  sl.registerLazySingleton<CustomerDebtRepository>(
      [] { return new CustomerDebtRepositoryImpl(sl.get<CustomerDebtRemoteDataSource>()); });
  // The root asks once for each and keeps it for the whole run.
  sl.registerFactory<CustomerDebtListCubit>(
      [] { return new CustomerDebtListCubit(sl.get<CustomerDebtRepository>()); });
  sl.registerFactory<CustomerDebtDetailCubit>(
      [] { return new CustomerDebtDetailCubit(sl.get<CustomerDebtRepository>()); });
}
