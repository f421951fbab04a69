#pragma once

#include <string>
#include <vector>

#include <sys/types.h>

namespace olk::test {

/// olknode-sim run on a link in a temporary folder for the life of the object.
class SimNodeProcess {
  public:
    SimNodeProcess();
    ~SimNodeProcess();
    SimNodeProcess(const SimNodeProcess&) = delete;
    SimNodeProcess& operator=(const SimNodeProcess&) = delete;

    /// Starts it with --link and `args`; true once the link exists.
    bool start(const std::vector<std::string>& args);
    void stop();
    std::string linkPath() const { return dir_ + "/link"; }
    std::string file(const std::string& name) const { return dir_ + "/" + name; }

  private:
    std::string dir_;
    pid_t pid_ = -1;
};

} // namespace olk::test
