#pragma once

#include <QCoroTask>
#include <QList>
#include <QString>
#include <optional>

#include "core/presentation/base_state.h"
#include "core/presentation/cubit.h"
#include "features/product/domain/entities/base_product_entity.h"

class ProductRepository;

struct ProductState {
  BaseStatus status = BaseStatus::initial;
  QString message;
  QList<BaseProductEntity> products;

  // A new status; the message and the list only where given.
  ProductState copyWith(BaseStatus nextStatus, std::optional<QString> nextMessage = std::nullopt,
                        std::optional<QList<BaseProductEntity>> nextProducts = std::nullopt) const {
    return {nextStatus, nextMessage ? *nextMessage : message, nextProducts ? *nextProducts : products};
  }

  bool operator==(const ProductState&) const = default;
};

// The product list: one page of 20, highest id first.
class ProductCubit : public Cubit<ProductState> {
  Q_OBJECT

 public:
  static constexpr int kPage = 1;
  static constexpr int kLimit = 20;
  static inline const QString kSortKey = QStringLiteral("id");
  static inline const QString kSortValue = QStringLiteral("DESC");

  // repository is not owned.
  explicit ProductCubit(ProductRepository* repository, QObject* parent = nullptr);

  // Loading (the list and message kept), then success with the new list or
  // failure with the message (the list kept).
  QCoro::Task<void> getProducts();

 private:
  ProductRepository* repository_;
};
