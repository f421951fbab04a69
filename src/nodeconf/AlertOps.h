#pragma once

#include <cstdint>
#include <string_view>

#include "nodeconf/AlertEntry.h"

namespace olk::nodeconf {

// condition codes
inline constexpr std::uint8_t AlertTurnsOn = 1;
inline constexpr std::uint8_t AlertTurnsOff = 2;
inline constexpr std::uint8_t AlertChangesState = 3;
inline constexpr std::uint8_t AlertIncreasesBy = 'A';
inline constexpr std::uint8_t AlertDecreasesBy = 'B';
inline constexpr std::uint8_t AlertChangesBy = 'C';
inline constexpr std::uint8_t AlertGoesOver = 'Q';
inline constexpr std::uint8_t AlertGoesUnder = 'R';

// unit
inline constexpr std::uint8_t AlertUnitNone = 0;
inline constexpr std::uint8_t AlertUnitMilliamps = 1;
inline constexpr std::uint8_t AlertUnitVolts = 2;
inline constexpr std::uint8_t AlertUnitPercent = 3;
inline constexpr std::uint8_t AlertUnitRaw = 4;

/// limit / hysteresis value meaning "none".
inline constexpr std::uint16_t kAlertNoValue = 0xFFFF;

// Every setter returns 0 or a negative number and expects an all-zero record to start from.

/// Card 0..255 (-2), channel 1..255 (-3); the letter is stored as given.
int setAlertPoint(AlertEntry& entry, char letter, int card, int channel);
/// Condition 1, 2 or 3 on a D or S point (either case); -1 for another point, -2 for another code.
int setDigitalCondition(AlertEntry& entry, int condition);
/// 'C', 'A' or 'B' on an A point (either case): limit = value, no hysteresis. -1 not analog,
/// -2 wrong code, -4 value outside 0..65534, -6 unit outside 0..4.
int setAnalogCondition(AlertEntry& entry, int condition, int value, int unit);
/// 'Q' or 'R' with a hysteresis; as above, plus -5 for a hysteresis outside 0..65534.
/// How limit and hysteresis relate is the caller's check.
int setAnalogCondition(AlertEntry& entry, int condition, int value, int hysteresis, int unit);
/// Message page and number page, each 1..32, else -1.
int setAlertPages(AlertEntry& entry, int messagePage, int numberPage);

char alertPointType(const AlertEntry& entry);
int alertPointCard(const AlertEntry& entry);
int alertPointChannel(const AlertEntry& entry);
int alertCondition(const AlertEntry& entry);
/// -1 when the entry holds none (0xFFFF).
int alertLimit(const AlertEntry& entry);
int alertHysteresis(const AlertEntry& entry);
int alertUnit(const AlertEntry& entry);
int alertMessagePage(const AlertEntry& entry);
int alertNumberPage(const AlertEntry& entry);

/// The list symbol of a condition: 1 0 * # + - > <, '?' for an unknown code.
char alertSymbol(int condition);
/// The condition of a list symbol, -1 for an unknown one.
int alertConditionOfSymbol(char symbol);
/// The condition box choice ("changes state", "goes over", ...), empty for an unknown code.
std::string_view alertConditionText(int condition);
/// The condition of a choice text, -1 for an unknown one.
int alertConditionOfText(std::string_view text);

/// The entry with its four 16-bit fields (bytes 4..11) swapped: memory order to the node link's
/// big-endian order and back.
AlertEntry toNodeOrder(const AlertEntry& entry);

} // namespace olk::nodeconf
