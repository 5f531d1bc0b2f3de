// TempHome: a fresh XDG data and cache folder for one test, removed afterwards.
#pragma once

#include <string>

namespace tv::test {

class TempHome {
public:
  TempHome();
  ~TempHome();
  TempHome(const TempHome&) = delete;
  const std::string& root() const { return root_; }
  // $XDG_DATA_HOME/Tarvolind inside the fresh folder.
  std::string appDir() const;

private:
  std::string root_;
  std::string oldData_, oldCache_;
  bool hadData_ = false, hadCache_ = false;
};

// Removes a folder with everything in it (symbolic links are removed, never followed).
void removeTree(const std::string& path);

// Reads a whole file; empty when it cannot be read.
std::string readFile(const std::string& path);

}  // namespace tv::test
