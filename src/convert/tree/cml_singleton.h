#pragma once

// The process's one object of T, made on first use and kept until the process ends.
template <typename T>
class CMlSingleton {
 public:
  static T& GetInstance() {
    static T instance;
    return instance;
  }

 protected:
  CMlSingleton() = default;
  CMlSingleton(const CMlSingleton&) = delete;
  CMlSingleton& operator=(const CMlSingleton&) = delete;
};
