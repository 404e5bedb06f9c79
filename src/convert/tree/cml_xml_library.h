#pragma once

// One user's hold on the XML library: started on construction (without network access, so that
// no parse can fetch anything), ended on destruction. The library counts its users.
class CMlXMLLibrary {
 public:
  CMlXMLLibrary();
  ~CMlXMLLibrary();
  CMlXMLLibrary(const CMlXMLLibrary&) = delete;
  CMlXMLLibrary& operator=(const CMlXMLLibrary&) = delete;

  // false when the library failed to start.
  bool IsStarted() const { return started; }

 private:
  bool started = false;
};
