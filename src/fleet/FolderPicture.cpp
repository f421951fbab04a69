/*
 * Turns a folder of configuration files into one checked and drawn network. The matching names are
 * gathered and sorted first, then loaded one by one: a file that loads becomes a node for lint and
 * the graph, one that does not becomes an Unreadable finding, placed ahead of lint's. Problems are
 * handed back in the returned structure, so an early return still carries the findings collected
 * up to then.
 */
#include "fleet/FolderPicture.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "fleet/FleetLint.h"
#include "fleet/NetworkGraph.h"
#include "fleet/NetworkPicture.h"
#include "nodeconf/ConfigFile.h"
#include "nodeconf/ErrorCode.h"

namespace olk::fleet {

namespace fs = std::filesystem;

FolderPicture folderPicture(const std::string& folder) {
    FolderPicture picture;
    std::vector<std::string> names;
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
        std::error_code fileEc;
        std::string extension = entry.path().extension().string();
        std::transform(extension.begin(), extension.end(), extension.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (extension == ".olc" && entry.is_regular_file(fileEc))
            names.push_back(entry.path().filename().string());
    }
    if (ec) {
        picture.problem = PictureProblem::FolderUnreadable;
        return picture;
    }
    // Directory iteration has no specified order; sorting makes the node order, and with it the
    // title and findings, repeatable.
    std::sort(names.begin(), names.end());
    std::vector<FleetNode> nodes;
    for (const std::string& name : names) {
        FleetNode node;
        node.file = name;
        int systemError = 0;
        const nodeconf::ErrorCode code =
            nodeconf::loadConfigFile((fs::path(folder) / name).string(), node.config, &systemError);
        if (code == 0)
            nodes.push_back(node);
        else
            picture.findings.push_back(
                {name, "", FindingKind::Unreadable, nodeconf::errorText(code, systemError)});
    }
    picture.files = static_cast<int>(nodes.size());
    if (nodes.empty()) {
        picture.problem = PictureProblem::NoConfigurations;
        return picture;
    }
    for (FleetFinding& f : lintFleet(nodes))
        picture.findings.push_back(std::move(f));
    // A failed drawing leaves the file count and findings in place, so the caller still has the
    // check's result.
    if (!drawNetworkPicture(networkDot(nodes, picture.findings), PictureFormat::Png, picture.png,
                            picture.error))
        picture.problem = PictureProblem::NotDrawn;
    return picture;
}

} // namespace olk::fleet
