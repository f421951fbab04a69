// The node's identity and module catalogue: reading it from a node, its capacity rules, and the
// "Modules Available" tree built from it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "catalogue/ModuleTree.h"
#include "catalogue/NodeStaticData.h"
#include "link/StaticDataRead.h"
#include "support/FakeLink.h"

namespace {

using olk::link::Query;

using olk::catalogue::buildModuleTree;
using olk::catalogue::NodeStaticData;
using olk::link::readStaticData;
using olk::test::FakeLink;
using Bytes = FakeLink::Bytes;

// Scripts a fake node's replies and checks what becomes of them on two levels. catalogueNode()
// sets the answers, readStaticData() turns them into a NodeStaticData record, and
// buildModuleTree() turns that record into the labelled tree. The tests that need a failing or odd
// node call catalogueNode() first and then silence or replace single queries, so that order
// matters. The capacity test uses no node and fills records directly through the add methods. The
// function below builds one label reply: a four-byte header of flag, letter, card and channel,
// then the text without a terminator.
Bytes label(std::uint8_t flag, char letter, int card, int channel, const std::string& text) {
    // Sized once and filled: growing a 4-byte vector by insert makes GCC 12 warn of a copy out of
    // bounds on a path that cannot run.
    Bytes b(4 + text.size());
    b[0] = flag;
    b[1] = static_cast<std::uint8_t>(letter);
    b[2] = static_cast<std::uint8_t>(card);
    b[3] = static_cast<std::uint8_t>(channel);
    std::copy(text.begin(), text.end(), b.begin() + 4);
    return b;
}

/// Two cards: digital in/out and analog on card 1 (address 1), pulse and status on card 2 (address 5).
void catalogueNode(FakeLink& node) {
    node.minimalNode("2.08.0050");
    node.answer(Query::CardCount, {2});
    node.onQuery(Query::CardName,
                 [](int a, int, int&) { return olk::test::textBytes(a == 1 ? "IO8" : "PULSE"); });
    const Bytes elements[] = {{0, 'd', 1, 2}, {0, 'D', 1, 2}, {0, 'a', 1, 1},
                              {1, 'p', 5, 1}, {1, 'S', 5, 4}, {2, 'd', 9, 1}};
    node.onQuery(Query::IoElement,
                 [elements](int a, int, int&) { return a >= 1 && a <= 6 ? elements[a - 1] : Bytes{}; });
    node.onQuery(Query::ChannelLabel, [](int a, int, int&) {
        switch (a) {
        case 1:
            return label(1, 'd', 1, 2, "Door");
        case 2:
            return label(0x80, 'd', 1, 1, "Hidden");
        case 3:
            return label(1, 'D', 1, 1, "Siren");
        default:
            return Bytes{0};
        }
    });
}

TEST(NodeStaticDataTest, readFromNode_fillsIdentityCardsElementsLabels) {
    FakeLink node;
    catalogueNode(node);
    NodeStaticData data;
    ASSERT_EQ(readStaticData(node, data), 0);
    EXPECT_STREQ(data.firmwareVersion, "2.08.0050");
    EXPECT_STREQ(data.serialNumber, "SN1");
    EXPECT_STREQ(data.channelLayout, "1-64");
    EXPECT_STREQ(data.channels, "64");
    EXPECT_EQ(data.cardNameCount, 2);
    EXPECT_EQ(data.elementCount, 6);
    EXPECT_EQ(data.labelCount, 2); // the 0x80 entry is skipped, reading goes on
    char text[49];
    EXPECT_EQ(data.findLabel('D', 1, 1, text, sizeof text), 1);
    EXPECT_STREQ(text, "Siren");
    EXPECT_EQ(data.findLabel('d', 1, 1, text, sizeof text), 0);
    EXPECT_EQ(data.findLabel('d', 1, 2, text, 4), -1);
}

TEST(NodeStaticDataTest, nodeWithoutLabels_stillHasCardsAndElements) {
    FakeLink node;
    catalogueNode(node);
    node.silence(Query::ChannelLabel);
    NodeStaticData data;
    ASSERT_EQ(readStaticData(node, data), 0);
    EXPECT_EQ(data.labelCount, 0);
    EXPECT_EQ(data.elementCount, 6);
    EXPECT_EQ(node.asked(Query::ChannelLabel).size(), 3u);
}

TEST(NodeStaticDataTest, failures_clearRecordExceptForMissingVersion) {
    {
        FakeLink node;
        catalogueNode(node);
        node.silence(Query::SoftwareVersion);
        NodeStaticData data;
        ASSERT_EQ(readStaticData(node, data), 0);
        EXPECT_STREQ(data.firmwareVersion, "[UNKNOWN]");
    }
    for (Query silent : {Query::CardCount, Query::CardName, Query::IoElement, Query::SerialNumber,
                         Query::ChannelLayout, Query::RadioChannels}) {
        FakeLink node;
        catalogueNode(node);
        node.silence(silent);
        NodeStaticData data;
        EXPECT_LT(readStaticData(node, data), 0) << olk::link::code(silent);
        EXPECT_EQ(data, NodeStaticData{}) << olk::link::code(silent);
    }
    // An element reply of the wrong length and a card name the record cannot hold fail the read.
    FakeLink node;
    catalogueNode(node);
    node.answer(Query::IoElement, {0, 'd', 1});
    NodeStaticData data;
    EXPECT_EQ(readStaticData(node, data), -1);
    node.answerText(Query::CardName, std::string(21, 'N'));
    EXPECT_EQ(readStaticData(node, data), -1);
}

TEST(NodeStaticDataTest, capacities_labelsDroppedNamesAndElementsRefused) {
    NodeStaticData data;
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(data.addLabel('d', 1, i + 1, "L"), 1);
    EXPECT_EQ(data.addLabel('d', 1, 17, "L"), 0);
    EXPECT_EQ(data.labelCount, 16);

    NodeStaticData other;
    EXPECT_EQ(other.addLabel('a', 2, 3, std::string(60, 'x')), 1);
    EXPECT_EQ(other.addLabel('a', 2, 3, "again"), 0);
    EXPECT_EQ(std::strlen(other.labels[0].text), 48u);

    EXPECT_EQ(data.addCardName(""), -1);
    EXPECT_EQ(data.addCardName(std::string(21, 'c')), -1);
    EXPECT_EQ(data.addElement(0, 'd', 1, 8), 0); // card index 0 with no names yet equals the count
    EXPECT_EQ(data.addElement(1, 'd', 1, 8), -1);
    EXPECT_EQ(data.addElement(-1, 'd', 1, 8), -1);
    for (int i = 1; i <= 32; ++i)
        EXPECT_EQ(data.addCardName(std::string(20, 'c')), i);
    EXPECT_EQ(data.addCardName("late"), -1);
    for (int i = 1; i < 64; ++i)
        ASSERT_EQ(data.addElement(0, 'd', 1, 8), 0);
    EXPECT_EQ(data.addElement(0, 'd', 1, 8), -1);

    olk::catalogue::StaticElement e;
    EXPECT_EQ(data.elementAt(0, e), 0);
    EXPECT_EQ(data.elementAt(65, e), 0);
    EXPECT_EQ(data.elementAt(64, e), 1);
    EXPECT_EQ(data.cardName(0), nullptr);
    EXPECT_EQ(data.cardName(33), nullptr);
}

TEST(ModuleTreeTest, allChannels_labelsNestingAndItemData) {
    FakeLink node;
    catalogueNode(node);
    NodeStaticData data;
    ASSERT_EQ(readStaticData(node, data), 0);
    const auto tree = buildModuleTree(data, olk::catalogue::kModuleFilterAll);
    ASSERT_EQ(tree.size(), 2u);
    EXPECT_EQ(tree[0].label, "Card 1, IO8");
    EXPECT_EQ(tree[0].data, 0u);
    ASSERT_EQ(tree[0].children.size(), 3u);
    const auto& inputs = tree[0].children[0];
    EXPECT_EQ(inputs.label, "Digital Inputs D1.[1..2]");
    EXPECT_EQ(inputs.data, 0xC0000000u + 'd' * 65536u + 1u * 256u + 2u);
    ASSERT_EQ(inputs.children.size(), 2u);
    EXPECT_EQ(inputs.children[0].label, "D1.1");
    EXPECT_EQ(inputs.children[1].label, "D1.2   Door");
    EXPECT_EQ(inputs.children[1].data, 0x80000000u + 'd' * 65536u + 1u * 256u + 2u);
    EXPECT_EQ(tree[0].children[1].children[0].label, "D1.1   Siren");
    // The status element 'S' is not a listed kind; the element of card index 2 has no heading.
    ASSERT_EQ(tree[1].children.size(), 1u);
    EXPECT_EQ(tree[1].children[0].label, "Pulse Inputs P5.[1..1]");

    EXPECT_TRUE(olk::catalogue::isModuleEndpoint(inputs.children[1].data));
    EXPECT_EQ(olk::catalogue::moduleLetter(inputs.children[1].data), 'd');
    EXPECT_EQ(olk::catalogue::moduleCard(inputs.children[1].data), 1);
    EXPECT_EQ(olk::catalogue::moduleChannel(inputs.children[1].data), 2);
    EXPECT_TRUE(olk::catalogue::isModuleGroup(inputs.data));
}

TEST(ModuleTreeTest, inputsFilter_outputsListedWithoutChannels) {
    FakeLink node;
    catalogueNode(node);
    NodeStaticData data;
    ASSERT_EQ(readStaticData(node, data), 0);
    const auto tree = buildModuleTree(data, olk::catalogue::kModuleFilterInputs);
    EXPECT_EQ(tree[0].children[0].children.size(), 2u);
    EXPECT_EQ(tree[0].children[1].label, "Digital Outputs D1.[1..2]");
    EXPECT_TRUE(tree[0].children[1].children.empty());

    struct Bit {
        char letter;
        int bit;
    };
    for (const Bit& b : {Bit{'d', 1}, Bit{'D', 0x10}, Bit{'a', 2}, Bit{'A', 0x20}, Bit{'p', 4},
                         Bit{'P', 0x40}, Bit{'s', 8}, Bit{'x', 0}})
        EXPECT_EQ(olk::catalogue::moduleFilterBit(b.letter), b.bit) << b.letter;
}

} // namespace
