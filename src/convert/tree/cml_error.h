#pragma once

#include <string>


// The one error that made a conversion fail: its code and the place that reported it
// ("Class::Method").
class CMlError {
 public:

  void SetError(int code, std::string method);
  void Clear();
  std::string GetErrorText() const;
  std::string GetMethodName() const { return method; }
  int GetCode() const { return code; }

 private:
  int code = 0;
  std::string method;
};

// The text shown to users for an error code.
const char* converter_error_text(int code);
