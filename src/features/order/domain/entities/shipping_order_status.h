#pragma once

#include <QString>
#include <optional>

// The delivery partner's shipment statuses (a shipment's "status"), compared
// exactly, with their labels and what they allow.
class ShippingOrderStatus {
 public:
  static inline const QString idle = QStringLiteral("IDLE");
  static inline const QString assigning = QStringLiteral("ASSIGNING");
  static inline const QString accepted = QStringLiteral("ACCEPTED");
  static inline const QString inProcess = QStringLiteral("IN-PROCESS");
  static inline const QString completed = QStringLiteral("COMPLETED");
  static inline const QString cancelled = QStringLiteral("CANCELLED");
  static inline const QString failed = QStringLiteral("FAILED");

  // The label, or the status itself when it is none of the known ones.
  static QString getDisplayName(const QString& status);
  // The delivery can still be cancelled: idle, assigning or accepted.
  static bool isCancelable(const std::optional<QString>& status);
  // A new delivery can be booked: cancelled or failed.
  static bool isBookable(const std::optional<QString>& status);

  ShippingOrderStatus() = delete;
};

// The shipping action whose progress the order actions report.
enum class ShippingActionType { none, book, cancel };
