// The error codes, each once: its name (the constant is k + name), its value, its text and how the
// text's %d is filled (Plain: no number; Indexed: the code's index; fixed(n): the number n;
// FromBuffer: the text is messageBuffer; NoRow: the code has no row and shows as "Unknown Error").
// A new code is one line here; ErrorCode.h makes the constants and ErrorCode.cpp the text table
// from it, so a code and its text cannot part. Included only by those two, with the two macros
// defined, hence no include guard.
//
// Field checks of the editor transfer, -1001..-1906; the configuration file, -2101..-2171; the
// node link's upload, download and flash commit, -3001..-4109; telephone numbers, -4201..-4211;
// the alert list, -4251; alert endpoints, limits and hysteresis, -4301..-4382; the interval
// notation, -4391..-4401 and -4421..-4431; internal consistency, -9001..-9453.

OLK_ERROR_CODE(NoError, 0, OLK_TEXT("Messages", "No Errors Found"), Plain)
OLK_ERROR_CODE(MessageBufferCode, -1000, nullptr, FromBuffer)
OLK_ERROR_CODE(NodeNumberEmpty, -1001, OLK_TEXT("Messages", "Node Number field is empty"), Plain)
OLK_ERROR_CODE(NodeNumberTooLong, -1002, OLK_TEXT("Messages", "Node Number field is too long"), Plain)
OLK_ERROR_CODE(NodeNumberNotDigits, -1003, OLK_TEXT("Messages", "Node Number field contains non-digits"),
               Plain)
OLK_ERROR_CODE(NodeNumberOutOfRange, -1004, OLK_TEXT("Messages", "Node Number outside the range 1..254"),
               Plain)
OLK_ERROR_CODE(ChannelEmpty, -1101, OLK_TEXT("Messages", "Channel field is empty"), Plain)
OLK_ERROR_CODE(ChannelTooLong, -1102, OLK_TEXT("Messages", "Channel field is too long"), Plain)
OLK_ERROR_CODE(ChannelNotDigits, -1103, OLK_TEXT("Messages", "Channel field contains non-digits"), Plain)
OLK_ERROR_CODE(ChannelOutOfRange, -1104, OLK_TEXT("Messages", "Channel outside the range 1..64"), Plain)
OLK_ERROR_CODE(TransmitPowerEmpty, -1201, OLK_TEXT("Messages", "Transmit Power field is empty"), Plain)
OLK_ERROR_CODE(TransmitPowerTooLong, -1202, OLK_TEXT("Messages", "Transmit Power field is too long"), Plain)
OLK_ERROR_CODE(TransmitPowerNotDigits, -1203,
               OLK_TEXT("Messages", "Transmit Power field contains non-digits"), Plain)
OLK_ERROR_CODE(TransmitPowerOutOfRange, -1204, OLK_TEXT("Messages", "Transmit Power is out of range"), Plain)
OLK_ERROR_CODE(TransmitIntervalEmpty, -1301, OLK_TEXT("Messages", "Transmit Interval field is empty"), Plain)
OLK_ERROR_CODE(TransmitIntervalOutOfRange, -1302,
               OLK_TEXT("Messages", "Transmit Interval is outside the range of 20 seconds to one day"), Plain)
OLK_ERROR_CODE(AlarmDelayEmpty, -1401, OLK_TEXT("Messages", "Alarm Delay field is empty"), Plain)
OLK_ERROR_CODE(AlarmDelayUnderTwiceInterval, -1404,
               OLK_TEXT("Messages", "Alarm Delay is less than twice the Transmit Interval"), Plain)
OLK_ERROR_CODE(AlarmDelayZero, -1405, OLK_TEXT("Messages", "Alarm Delay is zero"), Plain)
OLK_ERROR_CODE(AlarmDelayOverTwoDays, -1406, OLK_TEXT("Messages", "Alarm Delay is greater than two days"),
               Plain)
OLK_ERROR_CODE(AlarmDelayNotWholeMinutes, -1407,
               OLK_TEXT("Messages", "Alarm Delay is not a whole number of minutes"), Plain)
OLK_ERROR_CODE(MaxRetriesEmpty, -1501, OLK_TEXT("Messages", "Maximum Retries field is empty"), Plain)
OLK_ERROR_CODE(MaxRetriesTooLong, -1502, OLK_TEXT("Messages", "Maximum Retries field is too long"), Plain)
OLK_ERROR_CODE(MaxRetriesNotDigits, -1503, OLK_TEXT("Messages", "Maximum Retries field contains non-digits"),
               Plain)
OLK_ERROR_CODE(MaxRetriesOutOfRange, -1504, OLK_TEXT("Messages", "Maximum Retries is outside the range 0..9"),
               Plain)
OLK_ERROR_CODE(MaxRetriesTooGreatForInterval, -1505,
               OLK_TEXT("Messages", "The Maximum Retries is too great for the Transmit Interval"), Plain)
OLK_ERROR_CODE(NetworkNameEmpty, -1601, OLK_TEXT("Messages", "Network Name field is empty"), Plain)
OLK_ERROR_CODE(NetworkNameTooLong, -1602, OLK_TEXT("Messages", "Network Name field is too long"), Plain)
OLK_ERROR_CODE(
    NetworkNameInvalidCharacters, -1603,
    OLK_TEXT("Messages",
             "Network Name field contains invalid characters.\nValid characters are A..Z  0..9 and SPACE."),
    Plain)
OLK_ERROR_CODE(TooManyConnections, -1701, OLK_TEXT("Messages", "More than %d Connections"),
               fixed(kMaxConnections))
OLK_ERROR_CODE(StateChangeMissedByLowPower, -1702,
               OLK_TEXT("Messages",
                        "There is a Connection set to Transmit-On-State-Change,\nbut the state change will "
                        "not be detected, as Low Power\noperation has been selected.\n\nThe Connection in "
                        "question is marked with an Icon\nas below.\n"),
               Plain)
OLK_ERROR_CODE(StateChangesMissedByLowPower, -1703,
               OLK_TEXT("Messages",
                        "There are Connections set to Transmit-On-State-Change,\nbut the state change will "
                        "not be detected, as Low Power\noperation has been selected.\n\nThe Connections in "
                        "question are marked with an Icon\nas below.\n"),
               Plain)
OLK_ERROR_CODE(TooManyPrimaryRoutes, -1801,
               OLK_TEXT("Messages", "More than %d Entries in Primary Routing Table"), fixed(kMaxRoutes))
OLK_ERROR_CODE(TooManySecondaryRoutes, -1802,
               OLK_TEXT("Messages", "More than %d Entries in Secondary Routing Table"), fixed(kMaxRoutes))
OLK_ERROR_CODE(PreTransmitOnTimeEmpty, -1901, OLK_TEXT("Messages", "Pre-Transmit On-Time field is empty"),
               Plain)
OLK_ERROR_CODE(PreTransmitOnTimeTooLong, -1902,
               OLK_TEXT("Messages", "Pre-Transmit On-Time field is too long"), Plain)
OLK_ERROR_CODE(PreTransmitOnTimeNotDigits, -1903,
               OLK_TEXT("Messages", "Pre-Transmit On-Time field contains non-digits"), Plain)
OLK_ERROR_CODE(PreTransmitOnTimeOutOfRange, -1904,
               OLK_TEXT("Messages", "Pre-Transmit On-Time field is outside the range 0..60 seconds"), Plain)
OLK_ERROR_CODE(PreTransmitOnTimeWithoutInterval, -1905,
               OLK_TEXT("Messages", "There is a Pre-Transmit On-Time,\nbut no Transmit Interval"), Plain)
OLK_ERROR_CODE(PreTransmitOnTimeNotUnderInterval, -1906,
               OLK_TEXT("Messages", "The Pre-Transmit On-Time is not less than the Transmit Interval"), Plain)
OLK_ERROR_CODE(FileReadFailed, -2101, OLK_TEXT("Messages", "Unable to read Configuration from File"), Plain)
OLK_ERROR_CODE(FileWriteFailed, -2102, OLK_TEXT("Messages", "Unable to write Configuration to File"), Plain)
OLK_ERROR_CODE(MissingSignature, -2151,
               OLK_TEXT("Messages", "Missing Signature: Not a valid Configuration File"), Plain)
OLK_ERROR_CODE(IncorrectSignature, -2152,
               OLK_TEXT("Messages", "Incorrect Signature: Not a valid Configuration File"), Plain)
OLK_ERROR_CODE(IncompleteFile, -2153,
               OLK_TEXT("Messages", "Header indicates Configuration File is incomplete"), Plain)
OLK_ERROR_CODE(UnexpectedParameter, -2161,
               OLK_TEXT("Messages", "Unexpected Parameter found in Configuration File"), Plain)
OLK_ERROR_CODE(UnexpectedEndOfFile, -2171, OLK_TEXT("Messages", "Unexpected End-of-File"), Plain)
OLK_ERROR_CODE(ChannelNotSupported, -3001,
               OLK_TEXT("Messages", "Channel Number not Supported by Target Node"), Plain)
OLK_ERROR_CODE(LicensedChannelTooHigh, -3002,
               OLK_TEXT("Messages", "Channel Number cannot be greater than %d"), fixed(kMaxLicensedChannel))
OLK_ERROR_CODE(HighwayNotSupported, -4001,
               OLK_TEXT("Messages", "Serial Data Highway Parameters not Supported by Target Node"), Plain)
OLK_ERROR_CODE(LowPowerNotSupported, -4002,
               OLK_TEXT("Messages", "Low-power Parameters not Supported by Target Node"), Plain)
OLK_ERROR_CODE(SmsMessagesRefused, -4003, OLK_TEXT("Messages", "Unable to download SMS Messages"), Plain)
OLK_ERROR_CODE(SmsNumbersRefused, -4004, OLK_TEXT("Messages", "Unable to download SMS Telephone Numbers"),
               Plain)
OLK_ERROR_CODE(SmsConnectionsRefused, -4005, OLK_TEXT("Messages", "Unable to download SMS Connections"),
               Plain)
OLK_ERROR_CODE(UploadFailed, -4051, OLK_TEXT("Messages", "The Upload Failed"), Plain)
OLK_ERROR_CODE(DownloadFailed, -4052, OLK_TEXT("Messages", "The Download Failed"), Plain)
OLK_ERROR_CODE(FlashRoutingTables, -4101,
               OLK_TEXT("Messages", "Target Node unable to write to internal Flash Memory\n(Routing Tables)"),
               Plain)
OLK_ERROR_CODE(FlashRadioParameters, -4102,
               OLK_TEXT("Messages",
                        "Target Node unable to write to internal Flash Memory\n(Radio Parameters)"),
               Plain)
OLK_ERROR_CODE(FlashNetworkParameters, -4103,
               OLK_TEXT("Messages",
                        "Target Node unable to write to internal Flash Memory\n(Network Parameters)"),
               Plain)
OLK_ERROR_CODE(FlashConnectionTable, -4104,
               OLK_TEXT("Messages",
                        "Target Node unable to write to internal Flash Memory\n(Connection Table)"),
               Plain)
OLK_ERROR_CODE(FlashLowPowerParameters, -4105,
               OLK_TEXT("Messages",
                        "Target Node unable to write to internal Flash Memory\n(Low-Power Parameters)"),
               Plain)
OLK_ERROR_CODE(
    FlashHighwayParameters, -4106,
    OLK_TEXT("Messages",
             "Target Node unable to write to internal Flash Memory\n(Serial Data Highway Parameters)"),
    Plain)
OLK_ERROR_CODE(FlashSmsMessages, -4107,
               OLK_TEXT("Messages", "Target Node unable to write to internal Flash Memory\n(SMS Messages)"),
               Plain)
OLK_ERROR_CODE(FlashSmsNumbers, -4108,
               OLK_TEXT("Messages",
                        "Target Node unable to write to internal Flash Memory\n(SMS Telephone Numbers)"),
               Plain)
OLK_ERROR_CODE(FlashSmsConnections, -4109,
               OLK_TEXT("Messages",
                        "Target Node unable to write to internal Flash Memory\n(SMS Connections)"),
               Plain)
OLK_ERROR_CODE(TelephoneNumberEmpty, -4201, OLK_TEXT("Messages", "Telephone Number %d is empty"), Indexed)
OLK_ERROR_CODE(TelephoneNumberBlank, -4202,
               OLK_TEXT("Messages", "Telephone Number %d is empty\n(except for surrounding spaces)"), Indexed)
OLK_ERROR_CODE(TelephoneNumberTooLong, -4203, OLK_TEXT("Messages", "Telephone Number %d is too long"),
               Indexed)
OLK_ERROR_CODE(TelephoneNumberTooLongTrimmed, -4204,
               OLK_TEXT("Messages",
                        "Telephone Number %d is too long\n(even after removing surrounding spaces)"),
               Indexed)
OLK_ERROR_CODE(TelephoneNumberBadStart, -4205,
               OLK_TEXT("Messages", "Telephone Number %d does not begin with a\ndigit or a '+' symbol"),
               Indexed)
OLK_ERROR_CODE(TelephoneNumberBadCharacter, -4206,
               OLK_TEXT("Messages", "Telephone Number %d contains a character that is\nneither a digit, "
                                    "space, or valid punctuation mark"),
               Indexed)
OLK_ERROR_CODE(TelephoneNumberDoublePunctuation, -4207,
               OLK_TEXT("Messages", "Telephone Number %d contains two consecutive\npunctuation marks"),
               Indexed)
OLK_ERROR_CODE(TelephoneNumberTooManyDigits, -4208,
               OLK_TEXT("Messages", "Telephone Number %d contains too many digits"), Indexed)
OLK_ERROR_CODE(TelephoneNumberBadEnd, -4209,
               OLK_TEXT("Messages", "Telephone Number %d ends with a non-digit"), Indexed)
OLK_ERROR_CODE(TelephoneNumberNoDigits, -4210, OLK_TEXT("Messages", "Telephone Number %d has no digits"),
               Indexed)
OLK_ERROR_CODE(TelephoneNumberNonDigitAfterPlus, -4211,
               OLK_TEXT("Messages", "Telephone Number %d has a non-digit\nfollowing the '+' symbol"), Indexed)
OLK_ERROR_CODE(AlertListFull, -4251,
               OLK_TEXT("Messages",
                        "Unable to add new SMS Connections.\nThe ListBox already contains the maximum of %d"),
               Indexed)
OLK_ERROR_CODE(AlertEndpointHasNode, -4301,
               OLK_TEXT("Messages", "The Endpoint has a Node Number.\nThis is invalid for an SMS Connection"),
               Plain)
OLK_ERROR_CODE(AlertEndpointInvalid, -4302, OLK_TEXT("Messages", "The Endpoint is invalid"), Plain)
OLK_ERROR_CODE(LimitInvalid, -4303, OLK_TEXT("Messages", "Invalid Limit Value"), Plain)
OLK_ERROR_CODE(LimitMilliampDecimals, -4304,
               OLK_TEXT("Messages", "The limit value (in milliampères) has too many decimal places"), Plain)
OLK_ERROR_CODE(LimitVoltDecimals, -4305,
               OLK_TEXT("Messages", "The limit value (in volts) has too many decimal places"), Plain)
OLK_ERROR_CODE(LimitPercentDecimals, -4306,
               OLK_TEXT("Messages", "The limit value (in percent) has too many decimal places"), Plain)
OLK_ERROR_CODE(LimitDecimals, -4307, OLK_TEXT("Messages", "The limit value has too many decimal places"),
               Plain)
OLK_ERROR_CODE(LimitNegative, -4308, OLK_TEXT("Messages", "The limit value is negative"), Plain)
OLK_ERROR_CODE(LimitMilliampTooLarge, -4309,
               OLK_TEXT("Messages", "The limit value (in milliampères) is too large"), Plain)
OLK_ERROR_CODE(LimitVoltTooLarge, -4310, OLK_TEXT("Messages", "The limit value (in volts) is too large"),
               Plain)
OLK_ERROR_CODE(LimitPercentTooLarge, -4311, OLK_TEXT("Messages", "The limit value (in percent) is too large"),
               Plain)
OLK_ERROR_CODE(LimitTooLarge, -4312, OLK_TEXT("Messages", "The limit value is too large"), Plain)
OLK_ERROR_CODE(HysteresisInvalid, -4343, OLK_TEXT("Messages", "Invalid Hysteresis Value"), Plain)
OLK_ERROR_CODE(HysteresisMilliampDecimals, -4344,
               OLK_TEXT("Messages", "The hysteresis value (in milliampères) has too many decimal places"),
               Plain)
OLK_ERROR_CODE(HysteresisVoltDecimals, -4345,
               OLK_TEXT("Messages", "The hysteresis value (in volts) has too many decimal places"), Plain)
OLK_ERROR_CODE(HysteresisPercentDecimals, -4346,
               OLK_TEXT("Messages", "The hysteresis value (in percent) has too many decimal places"), Plain)
OLK_ERROR_CODE(HysteresisDecimals, -4347,
               OLK_TEXT("Messages", "The hysteresis value has too many decimal places"), Plain)
OLK_ERROR_CODE(HysteresisNegative, -4348, OLK_TEXT("Messages", "The hysteresis value is negative"), Plain)
OLK_ERROR_CODE(HysteresisMilliampTooLarge, -4349,
               OLK_TEXT("Messages", "The hysteresis value (in milliampères) is too large"), Plain)
OLK_ERROR_CODE(HysteresisVoltTooLarge, -4350,
               OLK_TEXT("Messages", "The hysteresis value (in volts) is too large"), Plain)
OLK_ERROR_CODE(HysteresisPercentTooLarge, -4351,
               OLK_TEXT("Messages", "The hysteresis value (in percent) is too large"), Plain)
OLK_ERROR_CODE(HysteresisTooLarge, -4352, OLK_TEXT("Messages", "The hysteresis value is too large"), Plain)
OLK_ERROR_CODE(HysteresisBelowThreshold, -4381,
               OLK_TEXT("Messages",
                        "The hysteresis value is below the corresponding threshhold.\nFor under-limit "
                        "detection, the hysteresis needs to be equal to\nor greater than the threshhold\n"),
               Plain)
OLK_ERROR_CODE(HysteresisAboveThreshold, -4382,
               OLK_TEXT("Messages",
                        "The hysteresis value is above the corresponding threshhold.\nFor over-limit "
                        "detection, the hysteresis needs to be equal to\nor less than the threshhold\n"),
               Plain)
OLK_ERROR_CODE(TransmitIntervalHoursTwice, -4391,
               OLK_TEXT("Messages", "Transmit Interval has the HOURS symbol twice"), Plain)
OLK_ERROR_CODE(TransmitIntervalHoursAfterMinutes, -4392,
               OLK_TEXT("Messages", "Transmit Interval has the HOURS symbol after a MINUTES symbol"), Plain)
OLK_ERROR_CODE(TransmitIntervalHoursAfterSeconds, -4393,
               OLK_TEXT("Messages", "Transmit Interval has the HOURS symbol after a SECONDS symbol"), Plain)
OLK_ERROR_CODE(TransmitIntervalHoursWithoutDigits, -4394,
               OLK_TEXT("Messages", "Transmit Interval has an HOURS symbol, but no digits before it"), Plain)
OLK_ERROR_CODE(TransmitIntervalMinutesTwice, -4395,
               OLK_TEXT("Messages", "Transmit Interval has the MINUTES symbol twice"), Plain)
OLK_ERROR_CODE(TransmitIntervalMinutesAfterSeconds, -4396,
               OLK_TEXT("Messages", "Transmit Interval has the MINUTES symbol after a SECONDS symbol"), Plain)
OLK_ERROR_CODE(TransmitIntervalMinutesWithoutDigits, -4397,
               OLK_TEXT("Messages", "Transmit Interval has a MINUTES symbol, but no digits before it"), Plain)
OLK_ERROR_CODE(TransmitIntervalSecondsTwice, -4398,
               OLK_TEXT("Messages", "Transmit Interval has the SECONDS symbol twice"), Plain)
OLK_ERROR_CODE(TransmitIntervalSecondsWithoutDigits, -4399,
               OLK_TEXT("Messages", "Transmit Interval has a SECONDS symbol, but no digits before it"), Plain)
OLK_ERROR_CODE(TransmitIntervalTooGreat, -4400, OLK_TEXT("Messages", "Transmit Interval is out of range"),
               Plain)
OLK_ERROR_CODE(TransmitIntervalUnparsable, -4401, OLK_TEXT("Messages", "Unable to parse Transmit Interval"),
               Plain)
OLK_ERROR_CODE(AlarmDelayHoursTwice, -4421, OLK_TEXT("Messages", "Alarm Delay has the HOURS symbol twice"),
               Plain)
OLK_ERROR_CODE(AlarmDelayHoursAfterMinutes, -4422,
               OLK_TEXT("Messages", "Alarm Delay has the HOURS symbol after a MINUTES symbol"), Plain)
OLK_ERROR_CODE(AlarmDelayHoursAfterSeconds, -4423,
               OLK_TEXT("Messages", "Alarm Delay has the HOURS symbol after a SECONDS symbol"), Plain)
OLK_ERROR_CODE(AlarmDelayHoursWithoutDigits, -4424,
               OLK_TEXT("Messages", "Alarm Delay has an HOURS symbol, but no digits before it"), Plain)
OLK_ERROR_CODE(AlarmDelayMinutesTwice, -4425,
               OLK_TEXT("Messages", "Alarm Delay has the MINUTES symbol twice"), Plain)
OLK_ERROR_CODE(AlarmDelayMinutesAfterSeconds, -4426,
               OLK_TEXT("Messages", "Alarm Delay has the MINUTES symbol after a SECONDS symbol"), Plain)
OLK_ERROR_CODE(AlarmDelayMinutesWithoutDigits, -4427,
               OLK_TEXT("Messages", "Alarm Delay has a MINUTES symbol, but no digits before it"), Plain)
OLK_ERROR_CODE(AlarmDelaySecondsTwice, -4428,
               OLK_TEXT("Messages", "Alarm Delay has the SECONDS symbol twice"), Plain)
OLK_ERROR_CODE(AlarmDelaySecondsWithoutDigits, -4429,
               OLK_TEXT("Messages", "Alarm Delay has a SECONDS symbol, but no digits before it"), Plain)
OLK_ERROR_CODE(AlarmDelayTooGreat, -4430, OLK_TEXT("Messages", "Alarm Delay is out of range"), Plain)
OLK_ERROR_CODE(AlarmDelayUnparsable, -4431, OLK_TEXT("Messages", "Unable to parse Alarm Delay"), Plain)
OLK_ERROR_CODE(ConnectionCountNegative, -9001,
               OLK_TEXT("Messages", "(Internal Error)\nNumber of Connections < 0!"), Plain)
OLK_ERROR_CODE(ConnectionListUnreadable, -9002,
               OLK_TEXT("Messages", "(Internal Error)\nUnable to read Connection ListBox"), Plain)
OLK_ERROR_CODE(PrimaryRouteCountNegative, -9101,
               OLK_TEXT("Messages", "(Internal Error)\nNumber of Entries in Primary Routing Table < 0!"),
               Plain)
OLK_ERROR_CODE(PrimaryRouteUnreadable, -9102,
               OLK_TEXT("Messages", "(Internal Error)\nUnable to read Primary Route"), Plain)
OLK_ERROR_CODE(SecondaryRouteCountNegative, -9151,
               OLK_TEXT("Messages", "(Internal Error)\nNumber of Entries in Secondary Routing Table < 0!"),
               Plain)
OLK_ERROR_CODE(SecondaryRouteUnreadable, -9152,
               OLK_TEXT("Messages", "(Internal Error)\nUnable to read Secondary Route"), Plain)
OLK_ERROR_CODE(MessageTextCountWrong, -9201,
               OLK_TEXT("Messages", "(Internal Error)\nIncorrect number of Message Texts during Transfer"),
               Plain)
OLK_ERROR_CODE(MessageTextPageUnreadable, -9202,
               OLK_TEXT("Messages", "(Internal Error)\nUnable to Load Message Text Page during Transfer"),
               Plain)
OLK_ERROR_CODE(MessageTextPageTooLong, -9203,
               OLK_TEXT("Messages", "(Internal Error)\nMessage Text Page too long"), Plain)
OLK_ERROR_CODE(MessageNumberCountWrong, -9301,
               OLK_TEXT("Messages",
                        "(Internal Error)\nIncorrect number of Message Destinations during Transfer"),
               Plain)
OLK_ERROR_CODE(MessageNumberPageUnreadable, -9302,
               OLK_TEXT("Messages", "(Internal Error)\nUnable to Load Message Destination during Transfer"),
               Plain)
OLK_ERROR_CODE(MessageNumberPageTooLong, -9303,
               OLK_TEXT("Messages", "(Internal Error)\nMessage Destination Page too long"), Plain)
// The transfer's alert list could not be read.
OLK_ERROR_CODE(AlertListUnreadable, -9401, nullptr, NoRow)
OLK_ERROR_CODE(NcpBufferTooLong, -9451, OLK_TEXT("Messages", "(Internal Error)\nNCP Buffer too long"), Plain)
OLK_ERROR_CODE(NcpStringTooLong, -9452, OLK_TEXT("Messages", "(Internal Error)\nNCP String too long"), Plain)
OLK_ERROR_CODE(OhpTransmitBufferTooLong, -9453,
               OLK_TEXT("Messages", "(Internal Error)\nOHP Transmit buffer too long"), Plain)

// The Connections page's Connect button (connectionErrorText).
OLK_CONNECTION_ERROR(InvalidOrigin, -2001, OLK_TEXT("Messages", "Invalid Origin Endpoint"))
OLK_CONNECTION_ERROR(OriginNotLocal, -2002, OLK_TEXT("Messages", "Origin Endpoint is not local"))
OLK_CONNECTION_ERROR(InvalidDestination, -2003, OLK_TEXT("Messages", "Invalid Destination Endpoint"))
OLK_CONNECTION_ERROR(UnableToAddConnection, -2004, OLK_TEXT("Messages", "Unable to add Connection"))
OLK_CONNECTION_ERROR(
    PulseWithoutConditions, -2005,
    OLK_TEXT("Messages",
             "Pulse Connection has no Transmit Conditions.\nIt should be set for Transmit-on-Interval."))
OLK_CONNECTION_ERROR(
    PulseOnStateChange, -2006,
    OLK_TEXT(
        "Messages",
        "Pulse Connection is set for Transmit-on-State-Change.\nIt should be set for Transmit-on-Interval."))
OLK_CONNECTION_ERROR(PulseOnStateChangeOnly, -2007,
                     OLK_TEXT("Messages", "Pulse Connection is set for Transmit-on-State-Change.\nIt should "
                                          "be set for Transmit-on-Interval only."))
OLK_CONNECTION_ERROR(InvalidPulseChange, -2008,
                     OLK_TEXT("Messages", "Invalid value for pulse count change threshhold (delta)"))
OLK_CONNECTION_ERROR(NoTransmitConditions, -2009,
                     OLK_TEXT("Messages", "Connection has no Transmit Conditions set."))
OLK_CONNECTION_ERROR(InvalidPercentage, -2010, OLK_TEXT("Messages", "Invalid Percentage"))
OLK_CONNECTION_ERROR(BadlyTerminatedOrigin, -2011, OLK_TEXT("Messages", "Badly terminated Origin Endpoint"))
OLK_CONNECTION_ERROR(InvalidOriginRange, -2012, OLK_TEXT("Messages", "Invalid Origin Endpoint Range"))
OLK_CONNECTION_ERROR(InvertedOriginRange, -2013, OLK_TEXT("Messages", "Inverted Origin Endpoint Range"))
OLK_CONNECTION_ERROR(InvalidMaxPpm, -2014, OLK_TEXT("Messages", "Invalid Maximum PPM"))
// The code keeps its own first line; the second says in words what Connect could not take.
OLK_CONNECTION_ERROR(ConnectionNumberTooLarge, -2999,
                     OLK_TEXT("Messages",
                              "Unknown Error: -2999\nA node, card or channel number of the endpoints is too "
                              "large for a Connection: nodes go up to 254, cards and channels up to 255."))
