#pragma once

#include <vector>

namespace olk::sim {

/// Scripted link faults, applied to the node's replies in the order they are made (the first reply is 1).
struct FaultOptions {
    int dropEvery = 0;    // 0: never; N: replies N, 2N, ... are not sent (the command still takes effect)
    int corruptEvery = 0; // 0: never; N: replies N, 2N, ... go out with a wrong check sum
    int silentAfter = -1; // -1: never; N: after the Nth reply requests are neither handled nor answered
    /// -1: never; C: the node is gone from the first command with code C on (that one included).
    int silentFromCommand = -1;
    /// Requests (numbered from 1 in the order they arrive) that are lost on the way: never handled.
    std::vector<long> dropRequests;
    /// Queries lost on the way, as (query code, which one of that code from 1).
    struct QueryDrop {
        int code = 0;
        int occurrence = 1;
    };
    std::vector<QueryDrop> dropQueries;
    /// A run of lost replies: `count` requests in a row with this code (queries, or commands when
    /// `command`), from the `from`th of them on, are handled but their replies are not sent.
    struct ReplyLoss {
        bool command = false;
        int code = 0;
        int count = 1;
        int from = 1;
    };
    std::vector<ReplyLoss> loseReplies;
};

} // namespace olk::sim
