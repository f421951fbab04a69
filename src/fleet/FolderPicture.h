#pragma once

#include <string>
#include <vector>

#include "fleet/FleetFinding.h"

namespace olk::fleet {

/// Why a folder has no picture.
enum class PictureProblem { None, FolderUnreadable, NoConfigurations, NotDrawn };

/// The network of a folder of configurations, checked and drawn.
struct FolderPicture {
    PictureProblem problem = PictureProblem::None;
    int files = 0;                      ///< configurations read
    std::vector<FleetFinding> findings; ///< lint's findings, file names without the folder
    std::string png;                    ///< the picture; empty when it could not be drawn
    std::string error;                  ///< with NotDrawn, Graphviz's reason
};

/// Reads the folder's .olc files (in name order), checks them as one network as `olkctl lint`
/// does and draws the picture of `olkctl lint --png`.
FolderPicture folderPicture(const std::string& folder);

} // namespace olk::fleet
