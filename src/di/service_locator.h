#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <stdexcept>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

// A small typed registry: lazy single instances and factories.
//
//   sl.registerLazySingleton<ApiClient>([] { return new ApiClient(...); });
//   sl.registerFactory<OrderDetailCubit>([] { return new OrderDetailCubit(...); });
//   ApiClient* api = sl.get<ApiClient>();            // same instance every time
//   auto cubit = sl.get<OrderDetailCubit>();         // new instance, the caller owns it
class ServiceLocator {
 public:
  template <typename T>
  using Maker = std::function<T*()>;

  template <typename T>
  void registerLazySingleton(Maker<T> make) {
    Entry entry;
    entry.kind = Kind::lazySingleton;
    entry.make = [make = std::move(make)]() -> std::shared_ptr<void> {
      return std::shared_ptr<T>(make());
    };
    entries_[typeid(T)] = std::move(entry);
  }

  template <typename T>
  void registerFactory(Maker<T> make) {
    Entry entry;
    entry.kind = Kind::factory;
    entry.makeRaw = [make = std::move(make)]() -> void* { return make(); };
    entries_[typeid(T)] = std::move(entry);
  }

  // Registers an instance made elsewhere (not owned by the locator).
  template <typename T>
  void registerInstance(T* instance) {
    Entry entry;
    entry.kind = Kind::lazySingleton;
    entry.instance = std::shared_ptr<void>(instance, [](void*) {});
    entries_[typeid(T)] = std::move(entry);
  }

  // A lazy single instance (owned by the locator) or a new factory product
  // (owned by the caller). Asking for an unregistered type throws.
  template <typename T>
  T* get() {
    auto it = entries_.find(typeid(T));
    if (it == entries_.end()) {
      throw std::logic_error(std::string("ServiceLocator: no registration for ") + typeid(T).name());
    }
    Entry& entry = it->second;
    if (entry.kind == Kind::factory) return static_cast<T*>(entry.makeRaw());
    if (!entry.instance) {
      entry.instance = entry.make();
      created_.push_back(entry.instance);
    }
    return static_cast<T*>(entry.instance.get());
  }

  template <typename T>
  bool isRegistered() const {
    return entries_.count(typeid(T)) > 0;
  }

  template <typename T>
  bool isFactory() const {
    auto it = entries_.find(typeid(T));
    return it != entries_.end() && it->second.kind == Kind::factory;
  }

  // Drops every registration and destroys the single instances, newest first.
  void reset() {
    entries_.clear();
    while (!created_.empty()) created_.pop_back();
  }

 private:
  enum class Kind { lazySingleton, factory };
  struct Entry {
    Kind kind = Kind::lazySingleton;
    std::function<std::shared_ptr<void>()> make;
    std::function<void*()> makeRaw;
    std::shared_ptr<void> instance;
  };
  std::unordered_map<std::type_index, Entry> entries_;
  std::vector<std::shared_ptr<void>> created_;
};

// The process-wide locator.
inline ServiceLocator sl;
