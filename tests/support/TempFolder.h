#pragma once

#include <string>

namespace olk::test {

/// A fresh folder in the temporary folder ($TMPDIR, else /tmp), removed with everything in it when
/// the object goes (only by the process that made it, so a forked child leaves it alone).
class TempFolder {
  public:
    explicit TempFolder(const std::string& stem = "olk-test");
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return path_; }
    /// `name` inside the folder.
    std::string file(const std::string& name) const { return path_ + "/" + name; }

  private:
    std::string path_;
    int owner_ = 0;
};

} // namespace olk::test
