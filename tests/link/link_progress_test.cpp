// The progress word: what the sequences build is what the activity display and olkctl read.
#include <gtest/gtest.h>

#include "link/LinkProgress.h"

using olk::link::describeProgress;
using olk::link::ProgressPhase;

TEST(LinkProgressTest, builtWords_decodeToTheDisplayTexts) {
    struct Case {
        std::uint32_t word;
        const char* label;
        const char* value;
        int percent;
    };
    const Case cases[] = {
        {olk::link::progressWord(ProgressPhase::Receiving, 1, 3), "RCVD", "33%", 33},
        {olk::link::progressWord(ProgressPhase::Sending, 7, 7), "SENT", "100%", 100},
        {olk::link::progressWord(ProgressPhase::Sending, 0, 0), "", "", -1}, // nothing to send: idle
        {olk::link::progressWord(ProgressPhase::Receiving, -1, 5), "", "", -1},
        {olk::link::flashProgressWord(2, 6), "FLASH", "2/6", -1},
        {olk::link::wipeProgressWord(), "PREWRT", "", -1},
        {olk::link::schedulerProgressWord(true), "SCHED+", "", -1},
        {olk::link::schedulerProgressWord(false), "SCHED-", "", -1},
        {olk::link::kProgressIdle, "", "", -1},
        {0xFFFFFFFFu, "", "", -1},          // before the first transfer
        {0xF01107D0u, "RCVD", "100%", 100}, // a garbled per mille never shows past the end
        // A count past an estimated total (an old node's receive) stops at complete.
        {olk::link::progressWord(ProgressPhase::Receiving, 9, 7), "RCVD", "100%", 100},
    };
    for (const Case& c : cases) {
        const auto text = describeProgress(c.word);
        EXPECT_EQ(text.label, c.label) << std::hex << c.word;
        EXPECT_EQ(text.value, c.value) << std::hex << c.word;
        EXPECT_EQ(text.percent, c.percent) << std::hex << c.word;
    }
}
