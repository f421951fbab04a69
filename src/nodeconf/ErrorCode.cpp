/*
 * Turns negative result codes into the texts, icon numbers and captions shown to the user.
 * errorText splits a code into a base, which selects a row of kRows, and an index, which some rows
 * print; the Connect button's codes have a table and a lookup of their own that work on the whole
 * code. One base code stands for free text instead of a row: it is stored beforehand with
 * setMessageBuffer and fetched when errorText meets that code. This text is the one piece of
 * changing state here, shared by all threads and guarded by a mutex.
 */
#include "nodeconf/ErrorCode.h"

#include <cstdio>
#include <mutex>
#include <system_error>

namespace olk::nodeconf {
namespace {

// How a row's %d is filled: not at all, with the code's index, or with a fixed number.
constexpr int kNoArg = -2;
// Both markers are negative so that they cannot be mistaken for a fixed number in the table, where
// those are positive. A new marker has to keep to this.
constexpr int kIndexArg = -1;

// One message of errorText, found by its base code.
struct Row {
    // The base code with its sign but without an index. The lookup key keeps just 16 bits of the
    // magnitude, so a row below -65535 would never be found.
    int code;
    // Serves as a printf format when arg is not kNoArg: it then needs exactly one %d, and a
    // literal percent sign would have to be doubled. With kNoArg the text is returned as it
    // stands.
    const char* text;
    // kNoArg, kIndexArg, or the number to print. The row for -1701 holds 192 and so reads "More
    // than 192 Connections".
    int arg;
};

// Searched from the top, and the first row with the key wins, so a code may appear once only; the
// order has no other effect. The codes -2001 to -2014 are absent because they belong to
// kConnectionRows: errorText(-2001) gives "Unknown Error: -2001".
constexpr Row kRows[] = {
    {0, "No Errors Found", kNoArg},
    {-1001, "Node Number field is empty", kNoArg},
    {-1002, "Node Number field is too long", kNoArg},
    {-1003, "Node Number field contains non-digits", kNoArg},
    {-1004, "Node Number outside the range 1..254", kNoArg},
    {-1101, "Channel field is empty", kNoArg},
    {-1102, "Channel field is too long", kNoArg},
    {-1103, "Channel field contains non-digits", kNoArg},
    {-1104, "Channel outside the range 1..64", kNoArg},
    {-1201, "Transmit Power field is empty", kNoArg},
    {-1202, "Transmit Power field is too long", kNoArg},
    {-1203, "Transmit Power field contains non-digits", kNoArg},
    {-1204, "Transmit Power is out of range", kNoArg},
    {-1301, "Transmit Interval field is empty", kNoArg},
    {-1302, "Transmit Interval is outside the range of 20 seconds to one day", kNoArg},
    {-1401, "Alarm Delay field is empty", kNoArg},
    {-1404, "Alarm Delay is less than twice the Transmit Interval", kNoArg},
    {-1405, "Alarm Delay is zero", kNoArg},
    {-1406, "Alarm Delay is greater than two days", kNoArg},
    {-1407, "Alarm Delay is not a whole number of minutes", kNoArg},
    {-1501, "Maximum Retries field is empty", kNoArg},
    {-1502, "Maximum Retries field is too long", kNoArg},
    {-1503, "Maximum Retries field contains non-digits", kNoArg},
    {-1504, "Maximum Retries is outside the range 0..9", kNoArg},
    {-1505, "The Maximum Retries is too great for the Transmit Interval", kNoArg},
    {-1601, "Network Name field is empty", kNoArg},
    {-1602, "Network Name field is too long", kNoArg},
    {-1603, "Network Name field contains invalid characters.\nValid characters are A..Z  0..9 and SPACE.",
     kNoArg},
    {-1701, "More than %d Connections", 192},
    {-1702,
     "There is a Connection set to Transmit-On-State-Change,\nbut the state change will not be detected, as "
     "Low Power\noperation has been selected.\n\nThe Connection in question is marked with an Icon\nas "
     "below.\n",
     kNoArg},
    {-1703,
     "There are Connections set to Transmit-On-State-Change,\nbut the state change will not be detected, as "
     "Low Power\noperation has been selected.\n\nThe Connections in question are marked with an Icon\nas "
     "below.\n",
     kNoArg},
    {-1801, "More than %d Entries in Primary Routing Table", 256},
    {-1802, "More than %d Entries in Secondary Routing Table", 256},
    {-1901, "Pre-Transmit On-Time field is empty", kNoArg},
    {-1902, "Pre-Transmit On-Time field is too long", kNoArg},
    {-1903, "Pre-Transmit On-Time field contains non-digits", kNoArg},
    {-1904, "Pre-Transmit On-Time field is outside the range 0..60 seconds", kNoArg},
    {-1905, "There is a Pre-Transmit On-Time,\nbut no Transmit Interval", kNoArg},
    {-1906, "The Pre-Transmit On-Time is not less than the Transmit Interval", kNoArg},
    {-2101, "Unable to read Configuration from File", kNoArg},
    {-2102, "Unable to write Configuration to File", kNoArg},
    {-2151, "Missing Signature: Not a valid Configuration File", kNoArg},
    {-2152, "Incorrect Signature: Not a valid Configuration File", kNoArg},
    {-2153, "Header indicates Configuration File is incomplete", kNoArg},
    {-2161, "Unexpected Parameter found in Configuration File", kNoArg},
    {-2171, "Unexpected End-of-File", kNoArg},
    {-3001, "Channel Number not Supported by Target Node", kNoArg},
    {-3002, "Channel Number cannot be greater than %d", 4},
    {-4001, "Serial Data Highway Parameters not Supported by Target Node", kNoArg},
    {-4002, "Low-power Parameters not Supported by Target Node", kNoArg},
    {-4003, "Unable to download SMS Messages", kNoArg},
    {-4004, "Unable to download SMS Telephone Numbers", kNoArg},
    {-4005, "Unable to download SMS Connections", kNoArg},
    {-4051, "The Upload Failed", kNoArg},
    {-4052, "The Download Failed", kNoArg},
    {-4101, "Target Node unable to write to internal Flash Memory\n(Routing Tables)", kNoArg},
    {-4102, "Target Node unable to write to internal Flash Memory\n(Radio Parameters)", kNoArg},
    {-4103, "Target Node unable to write to internal Flash Memory\n(Network Parameters)", kNoArg},
    {-4104, "Target Node unable to write to internal Flash Memory\n(Connection Table)", kNoArg},
    {-4105, "Target Node unable to write to internal Flash Memory\n(Low-Power Parameters)", kNoArg},
    {-4106, "Target Node unable to write to internal Flash Memory\n(Serial Data Highway Parameters)", kNoArg},
    {-4107, "Target Node unable to write to internal Flash Memory\n(SMS Messages)", kNoArg},
    {-4108, "Target Node unable to write to internal Flash Memory\n(SMS Telephone Numbers)", kNoArg},
    {-4109, "Target Node unable to write to internal Flash Memory\n(SMS Connections)", kNoArg},
    {-4201, "Telephone Number %d is empty", kIndexArg},
    {-4202, "Telephone Number %d is empty\n(except for surrounding spaces)", kIndexArg},
    {-4203, "Telephone Number %d is too long", kIndexArg},
    {-4204, "Telephone Number %d is too long\n(even after removing surrounding spaces)", kIndexArg},
    {-4205, "Telephone Number %d does not begin with a\ndigit or a '+' symbol", kIndexArg},
    {-4206,
     "Telephone Number %d contains a character that is\nneither a digit, space, or valid punctuation mark",
     kIndexArg},
    {-4207, "Telephone Number %d contains two consecutive\npunctuation marks", kIndexArg},
    {-4208, "Telephone Number %d contains too many digits", kIndexArg},
    {-4209, "Telephone Number %d ends with a non-digit", kIndexArg},
    {-4210, "Telephone Number %d has no digits", kIndexArg},
    {-4211, "Telephone Number %d has a non-digit\nfollowing the '+' symbol", kIndexArg},
    {-4251, "Unable to add new SMS Connections.\nThe ListBox already contains the maximum of %d", kIndexArg},
    {-4301, "The Endpoint has a Node Number.\nThis is invalid for an SMS Connection", kNoArg},
    {-4302, "The Endpoint is invalid", kNoArg},
    {-4303, "Invalid Limit Value", kNoArg},
    {-4304, "The limit value (in milliampères) has too many decimal places", kNoArg},
    {-4305, "The limit value (in volts) has too many decimal places", kNoArg},
    {-4306, "The limit value (in percent) has too many decimal places", kNoArg},
    {-4307, "The limit value has too many decimal places", kNoArg},
    {-4308, "The limit value is negative", kNoArg},
    {-4309, "The limit value (in milliampères) is too large", kNoArg},
    {-4310, "The limit value (in volts) is too large", kNoArg},
    {-4311, "The limit value (in percent) is too large", kNoArg},
    {-4312, "The limit value is too large", kNoArg},
    {-4343, "Invalid Hysteresis Value", kNoArg},
    {-4344, "The hysteresis value (in milliampères) has too many decimal places", kNoArg},
    {-4345, "The hysteresis value (in volts) has too many decimal places", kNoArg},
    {-4346, "The hysteresis value (in percent) has too many decimal places", kNoArg},
    {-4347, "The hysteresis value has too many decimal places", kNoArg},
    {-4348, "The hysteresis value is negative", kNoArg},
    {-4349, "The hysteresis value (in milliampères) is too large", kNoArg},
    {-4350, "The hysteresis value (in volts) is too large", kNoArg},
    {-4351, "The hysteresis value (in percent) is too large", kNoArg},
    {-4352, "The hysteresis value is too large", kNoArg},
    {-4381,
     "The hysteresis value is below the corresponding threshhold.\nFor under-limit detection, the hysteresis "
     "needs to be equal to\nor greater than the threshhold\n",
     kNoArg},
    {-4382,
     "The hysteresis value is above the corresponding threshhold.\nFor over-limit detection, the hysteresis "
     "needs to be equal to\nor less than the threshhold\n",
     kNoArg},
    {-4391, "Transmit Interval has the HOURS symbol twice", kNoArg},
    {-4392, "Transmit Interval has the HOURS symbol after a MINUTES symbol", kNoArg},
    {-4393, "Transmit Interval has the HOURS symbol after a SECONDS symbol", kNoArg},
    {-4394, "Transmit Interval has an HOURS symbol, but no digits before it", kNoArg},
    {-4395, "Transmit Interval has the MINUTES symbol twice", kNoArg},
    {-4396, "Transmit Interval has the MINUTES symbol after a SECONDS symbol", kNoArg},
    {-4397, "Transmit Interval has a MINUTES symbol, but no digits before it", kNoArg},
    {-4398, "Transmit Interval has the SECONDS symbol twice", kNoArg},
    {-4399, "Transmit Interval has a SECONDS symbol, but no digits before it", kNoArg},
    {-4400, "Transmit Interval is out of range", kNoArg},
    {-4401, "Unable to parse Transmit Interval", kNoArg},
    {-4421, "Alarm Delay has the HOURS symbol twice", kNoArg},
    {-4422, "Alarm Delay has the HOURS symbol after a MINUTES symbol", kNoArg},
    {-4423, "Alarm Delay has the HOURS symbol after a SECONDS symbol", kNoArg},
    {-4424, "Alarm Delay has an HOURS symbol, but no digits before it", kNoArg},
    {-4425, "Alarm Delay has the MINUTES symbol twice", kNoArg},
    {-4426, "Alarm Delay has the MINUTES symbol after a SECONDS symbol", kNoArg},
    {-4427, "Alarm Delay has a MINUTES symbol, but no digits before it", kNoArg},
    {-4428, "Alarm Delay has the SECONDS symbol twice", kNoArg},
    {-4429, "Alarm Delay has a SECONDS symbol, but no digits before it", kNoArg},
    {-4430, "Alarm Delay is out of range", kNoArg},
    {-4431, "Unable to parse Alarm Delay", kNoArg},
    {-9001, "(Internal Error)\nNumber of Connections < 0!", kNoArg},
    {-9002, "(Internal Error)\nUnable to read Connection ListBox", kNoArg},
    {-9101, "(Internal Error)\nNumber of Entries in Primary Routing Table < 0!", kNoArg},
    {-9102, "(Internal Error)\nUnable to read Primary Route", kNoArg},
    {-9151, "(Internal Error)\nNumber of Entries in Secondary Routing Table < 0!", kNoArg},
    {-9152, "(Internal Error)\nUnable to read Secondary Route", kNoArg},
    {-9201, "(Internal Error)\nIncorrect number of Message Texts during Transfer", kNoArg},
    {-9202, "(Internal Error)\nUnable to Load Message Text Page during Transfer", kNoArg},
    {-9203, "(Internal Error)\nMessage Text Page too long", kNoArg},
    {-9301, "(Internal Error)\nIncorrect number of Message Destinations during Transfer", kNoArg},
    {-9302, "(Internal Error)\nUnable to Load Message Destination during Transfer", kNoArg},
    {-9303, "(Internal Error)\nMessage Destination Page too long", kNoArg},
    {-9451, "(Internal Error)\nNCP Buffer too long", kNoArg},
    {-9452, "(Internal Error)\nNCP String too long", kNoArg},
    {-9453, "(Internal Error)\nOHP Transmit buffer too long", kNoArg},
};

// A message without a number to fill in. The text is never used as a format, so a percent sign in
// it needs no doubling.
struct ConnectionRow {
    int code;
    const char* text;
};

// Read by connectionErrorText alone. There is no row for 0, so success has to be handled before a
// text is asked for; otherwise the user would see "Unknown Error: 0".
constexpr ConnectionRow kConnectionRows[] = {
    {-2001, "Invalid Origin Endpoint"},
    {-2002, "Origin Endpoint is not local"},
    {-2003, "Invalid Destination Endpoint"},
    {-2004, "Unable to add Connection"},
    {-2005, "Pulse Connection has no Transmit Conditions.\nIt should be set for Transmit-on-Interval."},
    {-2006,
     "Pulse Connection is set for Transmit-on-State-Change.\nIt should be set for Transmit-on-Interval."},
    {-2007, "Pulse Connection is set for Transmit-on-State-Change.\nIt should be set for "
            "Transmit-on-Interval only."},
    {-2008, "Invalid value for pulse count change threshhold (delta)"},
    {-2009, "Connection has no Transmit Conditions set."},
    {-2010, "Invalid Percentage"},
    {-2011, "Badly terminated Origin Endpoint"},
    {-2012, "Invalid Origin Endpoint Range"},
    {-2013, "Inverted Origin Endpoint Range"},
    {-2014, "Invalid Maximum PPM"},
};

// Fills the single %d of a format. The cast gives snprintf the int that %d requires, whatever the
// width of long. Results beyond 255 characters are cut, which limits the length of rows that print
// a number; rows with kNoArg do not pass through here.
std::string formatNumber(const char* format, long value) {
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, format, static_cast<int>(value));
    return buffer;
}

// Guards messageText, which threads may set and read at the same time. It is not recursive, so
// code that holds it must not call setMessageBuffer or messageBuffer.
std::mutex messageMutex;
// Holds one message for the whole process: each setMessageBuffer replaces the text before it,
// whichever thread stored that.
std::string messageText;

} // namespace

// Splits the code, then looks up the base. For -200811 the magnitude is 200811 = 3 * 65536 + 4203,
// so the index is 3, the key is -4203 and the text is "Telephone Number 3 is too long". A code
// without an index gives index 0, so a bare -4203 would name number 0; whoever reports such a row
// has to add the index first.
std::string errorText(ErrorCode code) {
    // Widen before negating: the most negative code has no positive int counterpart.
    const long long whole = code;
    // Index and key are taken from the magnitude because shifting a negative number right rounds
    // downwards: -200811 >> 16 is -4, not the -3 that belongs to index 3.
    const long long magnitude = whole < 0 ? -whole : whole;
    const long index = static_cast<long>(magnitude >> 16);
    // The sign is put back because the rows hold negative codes. A positive code keeps a positive
    // key, matches no row and ends as an unknown error.
    const long key = static_cast<long>(magnitude % 65536) * (whole < 0 ? -1 : 1);
    // Compared by key, so an index on top of the base 1000 makes no difference. This must come
    // before the table search, as kRows has no row for -1000.
    if (key == kMessageBufferCode) return messageBuffer();
    // A failure whose low bits happen to be zero is still a failure, never "No Errors Found".
    if (key == 0 && code != 0) return formatNumber("Unknown Error: %d", code);
    for (const Row& row : kRows) {
        if (row.code != key) continue;
        if (row.arg == kNoArg) return row.text;
        // Depending on the row, the index is a position or a limit: with index 3, -4201 reads
        // "Telephone Number 3 is empty", while -4251 prints the index as the maximum.
        return formatNumber(row.text, row.arg == kIndexArg ? index : row.arg);
    }
    // Prints the whole code, not the key, so that an index in it is not lost to whoever has to
    // trace the number.
    return formatNumber("Unknown Error: %d", code);
}

// systemError has to be saved right after the call that failed, since later library calls may
// change errno.
std::string errorText(ErrorCode code, int systemError) {
    std::string text = errorText(code);
    // generic_category interprets the number as a POSIX errno value, so codes from another
    // numbering would get the wrong reason. The reason is appended even when the code itself is
    // unknown.
    if (systemError != 0) text += "\n" + std::generic_category().message(systemError);
    return text;
}

int errorIcon(ErrorCode code) {
    if (code == 0) return 12013;
    // Compares the whole code, unlike errorText: -1702 with an index added would get 12018. These
    // two texts announce an icon that marks the connections in question, so they have a number of
    // their own.
    if (code == -1702 || code == -1703) return 12006;
    return 12018;
}

// Takes the code as a whole, without splitting off an index. A code from kRows, such as -1701, is
// unknown here, just as this table's codes are unknown to errorText.
std::string connectionErrorText(ErrorCode code) {
    for (const ConnectionRow& row : kConnectionRows)
        if (row.code == code) return row.text;
    return formatNumber("Unknown Error: %d", code);
}

std::string_view connectionErrorCaption(ErrorCode code) {
    // Integer division drops the fraction towards zero, so -2000 to -2999 all give -2, while -1999
    // gives -1 and -3000 gives -3. The view refers to a string literal and stays valid for the
    // whole run.
    return code / 1000 == -2 ? "Add Connection" : "Node Configuration Error";
}

// Has to be called before the code -1000 is reported, because errorText fetches the text only when
// it is asked for the message.
void setMessageBuffer(std::string_view text) {
    std::lock_guard lock(messageMutex);
    // Longer text is cut to 1023 bytes without notice. The assignment copies the characters, so
    // the caller's text may go away afterwards.
    messageText.assign(text.substr(0, kMessageBufferSize - 1));
}

std::string messageBuffer() {
    std::lock_guard lock(messageMutex);
    // The copy is made while the lock is still held; handing out a reference would let a later
    // setMessageBuffer change the text under the reader.
    return messageText;
}

} // namespace olk::nodeconf
