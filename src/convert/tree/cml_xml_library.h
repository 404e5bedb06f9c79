#pragma once

// One user's hold on the XML library: the first hold starts it (without network access, so that
// no parse can fetch anything); it stays up until the process ends.
class CMlXMLLibrary {
 public:
  CMlXMLLibrary();
  CMlXMLLibrary(const CMlXMLLibrary&) = delete;
  CMlXMLLibrary& operator=(const CMlXMLLibrary&) = delete;

  // false when the library failed to start.
  bool IsStarted() const { return started; }

 private:
  bool started = false;
};
