<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>Messages</name>
    <message>
        <source>There is 1 Dialup Connection</source>
        <translation>Es gibt 1 Wählverbindung</translation>
    </message>
    <message>
        <source>There are %d Dialup Connections</source>
        <translation>Es gibt %d Wählverbindungen</translation>
    </message>
    <message>
        <source>The Dialup Connections&apos; Redial Attempts contains non-digits</source>
        <translation>Die Wahlwiederholungen der Wählverbindungen enthalten Zeichen, die keine Ziffern sind</translation>
    </message>
    <message>
        <source>%s, but the number of Redial Attempts is empty</source>
        <translation>%s, aber die Anzahl der Wahlwiederholungen ist leer</translation>
    </message>
    <message>
        <source>The Dialup Connections&apos; Redial Attempts is too large</source>
        <translation>Die Anzahl der Wahlwiederholungen der Wählverbindungen ist zu groß</translation>
    </message>
    <message>
        <source>%s, but the number of Redial Attempts is less than 1</source>
        <translation>%s, aber die Anzahl der Wahlwiederholungen ist kleiner als 1</translation>
    </message>
    <message>
        <source>The Dialup Connections&apos; Redial Interval contains non-digits</source>
        <translation>Der Wahlwiederholungsabstand der Wählverbindungen enthält Zeichen, die keine Ziffern sind</translation>
    </message>
    <message>
        <source>%s,
and the Number of Redial Attempts is greater than 1,
but the Redial Interval is empty</source>
        <translation>%s,
und die Anzahl der Wahlwiederholungen ist größer als 1,
aber der Wahlwiederholungsabstand ist leer</translation>
    </message>
    <message>
        <source>The Dialup Connections&apos; Redial Interval is too large</source>
        <translation>Der Wahlwiederholungsabstand der Wählverbindungen ist zu groß</translation>
    </message>
    <message>
        <source>There are %d Dialup Telephone Numbers. This exceeds the maximum of %d</source>
        <translation>Es gibt %d Rufnummern für Wählverbindungen. Das überschreitet das Maximum von %d</translation>
    </message>
    <message>
        <source>(Internal Error)
Unable to transfer Dialup Telephone Number %d</source>
        <translation>(Interner Fehler)
Rufnummer %d der Wählverbindungen kann nicht übertragen werden</translation>
    </message>
    <message>
        <source>Dialup Telephone Number #%d is too long enough</source>
        <translation>Rufnummer Nr. %d der Wählverbindungen ist zu lang</translation>
    </message>
    <message>
        <source>(Internal Error)
Unable to transfer Dialup Connections</source>
        <translation>(Interner Fehler)
Die Wählverbindungen können nicht übertragen werden</translation>
    </message>
    <message>
        <source>There are %d Dialup Connections. This exceeds the maximum of %d</source>
        <translation>Es gibt %d Wählverbindungen. Das überschreitet das Maximum von %d</translation>
    </message>
    <message>
        <source>Dialup Connection #%d is invalid</source>
        <translation>Wählverbindung Nr. %d ist ungültig</translation>
    </message>
    <message>
        <source>Unknown Error: %d</source>
        <translation>Unbekannter Fehler: %d</translation>
    </message>
    <message>
        <source>No Errors Found</source>
        <translation>Keine Fehler gefunden</translation>
    </message>
    <message>
        <source>Node Number field is empty</source>
        <translation>Das Feld Knotennummer ist leer</translation>
    </message>
    <message>
        <source>Node Number field is too long</source>
        <translation>Das Feld Knotennummer ist zu lang</translation>
    </message>
    <message>
        <source>Node Number field contains non-digits</source>
        <translation>Das Feld Knotennummer enthält Zeichen, die keine Ziffern sind</translation>
    </message>
    <message>
        <source>Node Number outside the range 1..254</source>
        <translation>Die Knotennummer liegt außerhalb des Bereichs 1..254</translation>
    </message>
    <message>
        <source>Channel field is empty</source>
        <translation>Das Feld Kanal ist leer</translation>
    </message>
    <message>
        <source>Channel field is too long</source>
        <translation>Das Feld Kanal ist zu lang</translation>
    </message>
    <message>
        <source>Channel field contains non-digits</source>
        <translation>Das Feld Kanal enthält Zeichen, die keine Ziffern sind</translation>
    </message>
    <message>
        <source>Channel outside the range 1..64</source>
        <translation>Der Kanal liegt außerhalb des Bereichs 1..64</translation>
    </message>
    <message>
        <source>Transmit Power field is empty</source>
        <translation>Das Feld Sendeleistung ist leer</translation>
    </message>
    <message>
        <source>Transmit Power field is too long</source>
        <translation>Das Feld Sendeleistung ist zu lang</translation>
    </message>
    <message>
        <source>Transmit Power field contains non-digits</source>
        <translation>Das Feld Sendeleistung enthält Zeichen, die keine Ziffern sind</translation>
    </message>
    <message>
        <source>Transmit Power is out of range</source>
        <translation>Die Sendeleistung liegt außerhalb des zulässigen Bereichs</translation>
    </message>
    <message>
        <source>Transmit Interval field is empty</source>
        <translation>Das Feld Sendeintervall ist leer</translation>
    </message>
    <message>
        <source>Transmit Interval is outside the range of 20 seconds to one day</source>
        <translation>Das Sendeintervall liegt außerhalb des Bereichs von 20 Sekunden bis einem Tag</translation>
    </message>
    <message>
        <source>Alarm Delay field is empty</source>
        <translation>Das Feld Alarmverzögerung ist leer</translation>
    </message>
    <message>
        <source>Alarm Delay is less than twice the Transmit Interval</source>
        <translation>Die Alarmverzögerung ist kleiner als das doppelte Sendeintervall</translation>
    </message>
    <message>
        <source>Alarm Delay is zero</source>
        <translation>Die Alarmverzögerung ist null</translation>
    </message>
    <message>
        <source>Alarm Delay is greater than two days</source>
        <translation>Die Alarmverzögerung ist größer als zwei Tage</translation>
    </message>
    <message>
        <source>Alarm Delay is not a whole number of minutes</source>
        <translation>Die Alarmverzögerung ist keine ganze Anzahl von Minuten</translation>
    </message>
    <message>
        <source>Maximum Retries field is empty</source>
        <translation>Das Feld Max. Wiederholungen ist leer</translation>
    </message>
    <message>
        <source>Maximum Retries field is too long</source>
        <translation>Das Feld Max. Wiederholungen ist zu lang</translation>
    </message>
    <message>
        <source>Maximum Retries field contains non-digits</source>
        <translation>Das Feld Max. Wiederholungen enthält Zeichen, die keine Ziffern sind</translation>
    </message>
    <message>
        <source>Maximum Retries is outside the range 0..9</source>
        <translation>Die max. Wiederholungen liegen außerhalb des Bereichs 0..9</translation>
    </message>
    <message>
        <source>The Maximum Retries is too great for the Transmit Interval</source>
        <translation>Die max. Wiederholungen sind für das Sendeintervall zu groß</translation>
    </message>
    <message>
        <source>Network Name field is empty</source>
        <translation>Das Feld Netzwerkname ist leer</translation>
    </message>
    <message>
        <source>Network Name field is too long</source>
        <translation>Das Feld Netzwerkname ist zu lang</translation>
    </message>
    <message>
        <source>Network Name field contains invalid characters.
Valid characters are A..Z  0..9 and SPACE.</source>
        <translation>Das Feld Netzwerkname enthält ungültige Zeichen.
Gültig sind A..Z  0..9 und LEERZEICHEN.</translation>
    </message>
    <message>
        <source>More than %d Connections</source>
        <translation>Mehr als %d Verbindungen</translation>
    </message>
    <message>
        <source>There is a Connection set to Transmit-On-State-Change,
but the state change will not be detected, as Low Power
operation has been selected.

The Connection in question is marked with an Icon
as below.
</source>
        <translation>Eine Verbindung ist auf Senden bei Zustandsänderung eingestellt,
aber die Zustandsänderung wird nicht erkannt, weil der
Stromsparbetrieb gewählt ist.

Die betroffene Verbindung ist mit dem unten
gezeigten Symbol markiert.
</translation>
    </message>
    <message>
        <source>There are Connections set to Transmit-On-State-Change,
but the state change will not be detected, as Low Power
operation has been selected.

The Connections in question are marked with an Icon
as below.
</source>
        <translation>Mehrere Verbindungen sind auf Senden bei Zustandsänderung eingestellt,
aber die Zustandsänderung wird nicht erkannt, weil der
Stromsparbetrieb gewählt ist.

Die betroffenen Verbindungen sind mit dem unten
gezeigten Symbol markiert.
</translation>
    </message>
    <message>
        <source>More than %d Entries in Primary Routing Table</source>
        <translation>Mehr als %d Einträge in der primären Routingtabelle</translation>
    </message>
    <message>
        <source>More than %d Entries in Secondary Routing Table</source>
        <translation>Mehr als %d Einträge in der sekundären Routingtabelle</translation>
    </message>
    <message>
        <source>Pre-Transmit On-Time field is empty</source>
        <translation>Das Feld Vorlaufzeit ist leer</translation>
    </message>
    <message>
        <source>Pre-Transmit On-Time field is too long</source>
        <translation>Das Feld Vorlaufzeit ist zu lang</translation>
    </message>
    <message>
        <source>Pre-Transmit On-Time field contains non-digits</source>
        <translation>Das Feld Vorlaufzeit enthält Zeichen, die keine Ziffern sind</translation>
    </message>
    <message>
        <source>Pre-Transmit On-Time field is outside the range 0..60 seconds</source>
        <translation>Die Vorlaufzeit liegt außerhalb des Bereichs 0..60 Sekunden</translation>
    </message>
    <message>
        <source>There is a Pre-Transmit On-Time,
but no Transmit Interval</source>
        <translation>Es ist eine Vorlaufzeit eingetragen,
aber kein Sendeintervall</translation>
    </message>
    <message>
        <source>The Pre-Transmit On-Time is not less than the Transmit Interval</source>
        <translation>Die Vorlaufzeit ist nicht kleiner als das Sendeintervall</translation>
    </message>
    <message>
        <source>Unable to read Configuration from File</source>
        <translation>Die Konfiguration kann nicht aus der Datei gelesen werden</translation>
    </message>
    <message>
        <source>Unable to write Configuration to File</source>
        <translation>Die Konfiguration kann nicht in die Datei geschrieben werden</translation>
    </message>
    <message>
        <source>Missing Signature: Not a valid Configuration File</source>
        <translation>Kennung fehlt: keine gültige Konfigurationsdatei</translation>
    </message>
    <message>
        <source>Incorrect Signature: Not a valid Configuration File</source>
        <translation>Falsche Kennung: keine gültige Konfigurationsdatei</translation>
    </message>
    <message>
        <source>Header indicates Configuration File is incomplete</source>
        <translation>Laut Dateikopf ist die Konfigurationsdatei unvollständig</translation>
    </message>
    <message>
        <source>Unexpected Parameter found in Configuration File</source>
        <translation>Unerwarteter Parameter in der Konfigurationsdatei</translation>
    </message>
    <message>
        <source>Unexpected End-of-File</source>
        <translation>Unerwartetes Dateiende</translation>
    </message>
    <message>
        <source>Channel Number not Supported by Target Node</source>
        <translation>Die Kanalnummer wird vom Zielknoten nicht unterstützt</translation>
    </message>
    <message>
        <source>Channel Number cannot be greater than %d</source>
        <translation>Die Kanalnummer darf nicht größer als %d sein</translation>
    </message>
    <message>
        <source>Serial Data Highway Parameters not Supported by Target Node</source>
        <translation>Die Parameter des seriellen Datenbusses werden vom Zielknoten nicht unterstützt</translation>
    </message>
    <message>
        <source>Low-power Parameters not Supported by Target Node</source>
        <translation>Die Stromsparparameter werden vom Zielknoten nicht unterstützt</translation>
    </message>
    <message>
        <source>Unable to download SMS Messages</source>
        <translation>Die SMS-Texte können nicht übertragen werden</translation>
    </message>
    <message>
        <source>Unable to download SMS Telephone Numbers</source>
        <translation>Die SMS-Rufnummern können nicht übertragen werden</translation>
    </message>
    <message>
        <source>Unable to download SMS Connections</source>
        <translation>Die SMS-Alarme können nicht übertragen werden</translation>
    </message>
    <message>
        <source>The Upload Failed</source>
        <translation>Das Empfangen ist fehlgeschlagen</translation>
    </message>
    <message>
        <source>The Download Failed</source>
        <translation>Das Senden ist fehlgeschlagen</translation>
    </message>
    <message>
        <source>Target Node unable to write to internal Flash Memory
(Routing Tables)</source>
        <translation>Der Zielknoten kann seinen internen Flash-Speicher nicht beschreiben
(Routingtabellen)</translation>
    </message>
    <message>
        <source>Target Node unable to write to internal Flash Memory
(Radio Parameters)</source>
        <translation>Der Zielknoten kann seinen internen Flash-Speicher nicht beschreiben
(Funkparameter)</translation>
    </message>
    <message>
        <source>Target Node unable to write to internal Flash Memory
(Network Parameters)</source>
        <translation>Der Zielknoten kann seinen internen Flash-Speicher nicht beschreiben
(Netzwerkparameter)</translation>
    </message>
    <message>
        <source>Target Node unable to write to internal Flash Memory
(Connection Table)</source>
        <translation>Der Zielknoten kann seinen internen Flash-Speicher nicht beschreiben
(Verbindungstabelle)</translation>
    </message>
    <message>
        <source>Target Node unable to write to internal Flash Memory
(Low-Power Parameters)</source>
        <translation>Der Zielknoten kann seinen internen Flash-Speicher nicht beschreiben
(Stromsparparameter)</translation>
    </message>
    <message>
        <source>Target Node unable to write to internal Flash Memory
(Serial Data Highway Parameters)</source>
        <translation>Der Zielknoten kann seinen internen Flash-Speicher nicht beschreiben
(Parameter des seriellen Datenbusses)</translation>
    </message>
    <message>
        <source>Target Node unable to write to internal Flash Memory
(SMS Messages)</source>
        <translation>Der Zielknoten kann seinen internen Flash-Speicher nicht beschreiben
(SMS-Texte)</translation>
    </message>
    <message>
        <source>Target Node unable to write to internal Flash Memory
(SMS Telephone Numbers)</source>
        <translation>Der Zielknoten kann seinen internen Flash-Speicher nicht beschreiben
(SMS-Rufnummern)</translation>
    </message>
    <message>
        <source>Target Node unable to write to internal Flash Memory
(SMS Connections)</source>
        <translation>Der Zielknoten kann seinen internen Flash-Speicher nicht beschreiben
(SMS-Alarme)</translation>
    </message>
    <message>
        <source>Telephone Number %d is empty</source>
        <translation>Rufnummer %d ist leer</translation>
    </message>
    <message>
        <source>Telephone Number %d is empty
(except for surrounding spaces)</source>
        <translation>Rufnummer %d ist leer
(bis auf Leerzeichen am Anfang oder Ende)</translation>
    </message>
    <message>
        <source>Telephone Number %d is too long</source>
        <translation>Rufnummer %d ist zu lang</translation>
    </message>
    <message>
        <source>Telephone Number %d is too long
(even after removing surrounding spaces)</source>
        <translation>Rufnummer %d ist zu lang
(auch ohne Leerzeichen am Anfang und Ende)</translation>
    </message>
    <message>
        <source>Telephone Number %d does not begin with a
digit or a &apos;+&apos; symbol</source>
        <translation>Rufnummer %d beginnt nicht mit einer
Ziffer oder einem &apos;+&apos;</translation>
    </message>
    <message>
        <source>Telephone Number %d contains a character that is
neither a digit, space, or valid punctuation mark</source>
        <translation>Rufnummer %d enthält ein Zeichen, das weder
Ziffer noch Leerzeichen noch zulässiges Satzzeichen ist</translation>
    </message>
    <message>
        <source>Telephone Number %d contains two consecutive
punctuation marks</source>
        <translation>Rufnummer %d enthält zwei aufeinanderfolgende
Satzzeichen</translation>
    </message>
    <message>
        <source>Telephone Number %d contains too many digits</source>
        <translation>Rufnummer %d enthält zu viele Ziffern</translation>
    </message>
    <message>
        <source>Telephone Number %d ends with a non-digit</source>
        <translation>Rufnummer %d endet nicht mit einer Ziffer</translation>
    </message>
    <message>
        <source>Telephone Number %d has no digits</source>
        <translation>Rufnummer %d enthält keine Ziffern</translation>
    </message>
    <message>
        <source>Telephone Number %d has a non-digit
following the &apos;+&apos; symbol</source>
        <translation>Rufnummer %d hat nach dem &apos;+&apos;
ein Zeichen, das keine Ziffer ist</translation>
    </message>
    <message>
        <source>Unable to add new SMS Connections.
The ListBox already contains the maximum of %d</source>
        <translation>Es können keine weiteren SMS-Alarme hinzugefügt werden.
Die Liste enthält bereits das Maximum von %d</translation>
    </message>
    <message>
        <source>The Endpoint has a Node Number.
This is invalid for an SMS Connection</source>
        <translation>Der Endpunkt enthält eine Knotennummer.
Das ist für einen SMS-Alarm nicht zulässig</translation>
    </message>
    <message>
        <source>The Endpoint is invalid</source>
        <translation>Der Endpunkt ist ungültig</translation>
    </message>
    <message>
        <source>Invalid Limit Value</source>
        <translation>Ungültiger Grenzwert</translation>
    </message>
    <message>
        <source>The limit value (in milliampères) has too many decimal places</source>
        <translation>Der Grenzwert (in Milliampere) hat zu viele Nachkommastellen</translation>
    </message>
    <message>
        <source>The limit value (in volts) has too many decimal places</source>
        <translation>Der Grenzwert (in Volt) hat zu viele Nachkommastellen</translation>
    </message>
    <message>
        <source>The limit value (in percent) has too many decimal places</source>
        <translation>Der Grenzwert (in Prozent) hat zu viele Nachkommastellen</translation>
    </message>
    <message>
        <source>The limit value has too many decimal places</source>
        <translation>Der Grenzwert hat zu viele Nachkommastellen</translation>
    </message>
    <message>
        <source>The limit value is negative</source>
        <translation>Der Grenzwert ist negativ</translation>
    </message>
    <message>
        <source>The limit value (in milliampères) is too large</source>
        <translation>Der Grenzwert (in Milliampere) ist zu groß</translation>
    </message>
    <message>
        <source>The limit value (in volts) is too large</source>
        <translation>Der Grenzwert (in Volt) ist zu groß</translation>
    </message>
    <message>
        <source>The limit value (in percent) is too large</source>
        <translation>Der Grenzwert (in Prozent) ist zu groß</translation>
    </message>
    <message>
        <source>The limit value is too large</source>
        <translation>Der Grenzwert ist zu groß</translation>
    </message>
    <message>
        <source>Invalid Hysteresis Value</source>
        <translation>Ungültiger Hysteresewert</translation>
    </message>
    <message>
        <source>The hysteresis value (in milliampères) has too many decimal places</source>
        <translation>Der Hysteresewert (in Milliampere) hat zu viele Nachkommastellen</translation>
    </message>
    <message>
        <source>The hysteresis value (in volts) has too many decimal places</source>
        <translation>Der Hysteresewert (in Volt) hat zu viele Nachkommastellen</translation>
    </message>
    <message>
        <source>The hysteresis value (in percent) has too many decimal places</source>
        <translation>Der Hysteresewert (in Prozent) hat zu viele Nachkommastellen</translation>
    </message>
    <message>
        <source>The hysteresis value has too many decimal places</source>
        <translation>Der Hysteresewert hat zu viele Nachkommastellen</translation>
    </message>
    <message>
        <source>The hysteresis value is negative</source>
        <translation>Der Hysteresewert ist negativ</translation>
    </message>
    <message>
        <source>The hysteresis value (in milliampères) is too large</source>
        <translation>Der Hysteresewert (in Milliampere) ist zu groß</translation>
    </message>
    <message>
        <source>The hysteresis value (in volts) is too large</source>
        <translation>Der Hysteresewert (in Volt) ist zu groß</translation>
    </message>
    <message>
        <source>The hysteresis value (in percent) is too large</source>
        <translation>Der Hysteresewert (in Prozent) ist zu groß</translation>
    </message>
    <message>
        <source>The hysteresis value is too large</source>
        <translation>Der Hysteresewert ist zu groß</translation>
    </message>
    <message>
        <source>The hysteresis value is below the corresponding threshhold.
For under-limit detection, the hysteresis needs to be equal to
or greater than the threshhold
</source>
        <translation>Der Hysteresewert liegt unter dem zugehörigen Grenzwert.
Bei Überwachung auf Unterschreiten muss die Hysterese gleich
oder größer als der Grenzwert sein
</translation>
    </message>
    <message>
        <source>The hysteresis value is above the corresponding threshhold.
For over-limit detection, the hysteresis needs to be equal to
or less than the threshhold
</source>
        <translation>Der Hysteresewert liegt über dem zugehörigen Grenzwert.
Bei Überwachung auf Überschreiten muss die Hysterese gleich
oder kleiner als der Grenzwert sein
</translation>
    </message>
    <message>
        <source>Transmit Interval has the HOURS symbol twice</source>
        <translation>Das Sendeintervall enthält das STUNDEN-Zeichen zweimal</translation>
    </message>
    <message>
        <source>Transmit Interval has the HOURS symbol after a MINUTES symbol</source>
        <translation>Das Sendeintervall enthält das STUNDEN-Zeichen nach einem MINUTEN-Zeichen</translation>
    </message>
    <message>
        <source>Transmit Interval has the HOURS symbol after a SECONDS symbol</source>
        <translation>Das Sendeintervall enthält das STUNDEN-Zeichen nach einem SEKUNDEN-Zeichen</translation>
    </message>
    <message>
        <source>Transmit Interval has an HOURS symbol, but no digits before it</source>
        <translation>Das Sendeintervall enthält ein STUNDEN-Zeichen ohne Ziffern davor</translation>
    </message>
    <message>
        <source>Transmit Interval has the MINUTES symbol twice</source>
        <translation>Das Sendeintervall enthält das MINUTEN-Zeichen zweimal</translation>
    </message>
    <message>
        <source>Transmit Interval has the MINUTES symbol after a SECONDS symbol</source>
        <translation>Das Sendeintervall enthält das MINUTEN-Zeichen nach einem SEKUNDEN-Zeichen</translation>
    </message>
    <message>
        <source>Transmit Interval has a MINUTES symbol, but no digits before it</source>
        <translation>Das Sendeintervall enthält ein MINUTEN-Zeichen ohne Ziffern davor</translation>
    </message>
    <message>
        <source>Transmit Interval has the SECONDS symbol twice</source>
        <translation>Das Sendeintervall enthält das SEKUNDEN-Zeichen zweimal</translation>
    </message>
    <message>
        <source>Transmit Interval has a SECONDS symbol, but no digits before it</source>
        <translation>Das Sendeintervall enthält ein SEKUNDEN-Zeichen ohne Ziffern davor</translation>
    </message>
    <message>
        <source>Transmit Interval is out of range</source>
        <translation>Das Sendeintervall liegt außerhalb des zulässigen Bereichs</translation>
    </message>
    <message>
        <source>Unable to parse Transmit Interval</source>
        <translation>Das Sendeintervall kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>Alarm Delay has the HOURS symbol twice</source>
        <translation>Die Alarmverzögerung enthält das STUNDEN-Zeichen zweimal</translation>
    </message>
    <message>
        <source>Alarm Delay has the HOURS symbol after a MINUTES symbol</source>
        <translation>Die Alarmverzögerung enthält das STUNDEN-Zeichen nach einem MINUTEN-Zeichen</translation>
    </message>
    <message>
        <source>Alarm Delay has the HOURS symbol after a SECONDS symbol</source>
        <translation>Die Alarmverzögerung enthält das STUNDEN-Zeichen nach einem SEKUNDEN-Zeichen</translation>
    </message>
    <message>
        <source>Alarm Delay has an HOURS symbol, but no digits before it</source>
        <translation>Die Alarmverzögerung enthält ein STUNDEN-Zeichen ohne Ziffern davor</translation>
    </message>
    <message>
        <source>Alarm Delay has the MINUTES symbol twice</source>
        <translation>Die Alarmverzögerung enthält das MINUTEN-Zeichen zweimal</translation>
    </message>
    <message>
        <source>Alarm Delay has the MINUTES symbol after a SECONDS symbol</source>
        <translation>Die Alarmverzögerung enthält das MINUTEN-Zeichen nach einem SEKUNDEN-Zeichen</translation>
    </message>
    <message>
        <source>Alarm Delay has a MINUTES symbol, but no digits before it</source>
        <translation>Die Alarmverzögerung enthält ein MINUTEN-Zeichen ohne Ziffern davor</translation>
    </message>
    <message>
        <source>Alarm Delay has the SECONDS symbol twice</source>
        <translation>Die Alarmverzögerung enthält das SEKUNDEN-Zeichen zweimal</translation>
    </message>
    <message>
        <source>Alarm Delay has a SECONDS symbol, but no digits before it</source>
        <translation>Die Alarmverzögerung enthält ein SEKUNDEN-Zeichen ohne Ziffern davor</translation>
    </message>
    <message>
        <source>Alarm Delay is out of range</source>
        <translation>Die Alarmverzögerung liegt außerhalb des zulässigen Bereichs</translation>
    </message>
    <message>
        <source>Unable to parse Alarm Delay</source>
        <translation>Die Alarmverzögerung kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>(Internal Error)
Number of Connections &lt; 0!</source>
        <translation>(Interner Fehler)
Anzahl der Verbindungen &lt; 0!</translation>
    </message>
    <message>
        <source>(Internal Error)
Unable to read Connection ListBox</source>
        <translation>(Interner Fehler)
Die Verbindungsliste kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>(Internal Error)
Number of Entries in Primary Routing Table &lt; 0!</source>
        <translation>(Interner Fehler)
Anzahl der Einträge der primären Routingtabelle &lt; 0!</translation>
    </message>
    <message>
        <source>(Internal Error)
Unable to read Primary Route</source>
        <translation>(Interner Fehler)
Primäre Route kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>(Internal Error)
Number of Entries in Secondary Routing Table &lt; 0!</source>
        <translation>(Interner Fehler)
Anzahl der Einträge der sekundären Routingtabelle &lt; 0!</translation>
    </message>
    <message>
        <source>(Internal Error)
Unable to read Secondary Route</source>
        <translation>(Interner Fehler)
Sekundäre Route kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>(Internal Error)
Incorrect number of Message Texts during Transfer</source>
        <translation>(Interner Fehler)
Falsche Anzahl von Meldungstexten bei der Übertragung</translation>
    </message>
    <message>
        <source>(Internal Error)
Unable to Load Message Text Page during Transfer</source>
        <translation>(Interner Fehler)
Meldungstext kann bei der Übertragung nicht geladen werden</translation>
    </message>
    <message>
        <source>(Internal Error)
Message Text Page too long</source>
        <translation>(Interner Fehler)
Meldungstext zu lang</translation>
    </message>
    <message>
        <source>(Internal Error)
Incorrect number of Message Destinations during Transfer</source>
        <translation>(Interner Fehler)
Falsche Anzahl von Meldungszielen bei der Übertragung</translation>
    </message>
    <message>
        <source>(Internal Error)
Unable to Load Message Destination during Transfer</source>
        <translation>(Interner Fehler)
Meldungsziel kann bei der Übertragung nicht geladen werden</translation>
    </message>
    <message>
        <source>(Internal Error)
Message Destination Page too long</source>
        <translation>(Interner Fehler)
Meldungsziel zu lang</translation>
    </message>
    <message>
        <source>(Internal Error)
NCP Buffer too long</source>
        <translation>(Interner Fehler)
NCP-Puffer zu lang</translation>
    </message>
    <message>
        <source>(Internal Error)
NCP String too long</source>
        <translation>(Interner Fehler)
NCP-Zeichenkette zu lang</translation>
    </message>
    <message>
        <source>(Internal Error)
OHP Transmit buffer too long</source>
        <translation>(Interner Fehler)
OHP-Sendepuffer zu lang</translation>
    </message>
    <message>
        <source>Invalid Origin Endpoint</source>
        <translation>Ungültiger Quell-Endpunkt</translation>
    </message>
    <message>
        <source>Origin Endpoint is not local</source>
        <translation>Der Quell-Endpunkt ist nicht lokal</translation>
    </message>
    <message>
        <source>Invalid Destination Endpoint</source>
        <translation>Ungültiger Ziel-Endpunkt</translation>
    </message>
    <message>
        <source>Unable to add Connection</source>
        <translation>Die Verbindung kann nicht hinzugefügt werden</translation>
    </message>
    <message>
        <source>Pulse Connection has no Transmit Conditions.
It should be set for Transmit-on-Interval.</source>
        <translation>Die Impulsverbindung hat keine Sendebedingung.
Sie sollte auf Senden im Intervall eingestellt sein.</translation>
    </message>
    <message>
        <source>Pulse Connection is set for Transmit-on-State-Change.
It should be set for Transmit-on-Interval.</source>
        <translation>Die Impulsverbindung ist auf Senden bei Zustandsänderung eingestellt.
Sie sollte auf Senden im Intervall eingestellt sein.</translation>
    </message>
    <message>
        <source>Pulse Connection is set for Transmit-on-State-Change.
It should be set for Transmit-on-Interval only.</source>
        <translation>Die Impulsverbindung ist auf Senden bei Zustandsänderung eingestellt.
Sie sollte nur auf Senden im Intervall eingestellt sein.</translation>
    </message>
    <message>
        <source>Invalid value for pulse count change threshhold (delta)</source>
        <translation>Ungültiger Wert für die Schwelle der Impulszähleränderung (Delta)</translation>
    </message>
    <message>
        <source>Connection has no Transmit Conditions set.</source>
        <translation>Für die Verbindung ist keine Sendebedingung eingestellt.</translation>
    </message>
    <message>
        <source>Invalid Percentage</source>
        <translation>Ungültige Prozentangabe</translation>
    </message>
    <message>
        <source>Badly terminated Origin Endpoint</source>
        <translation>Der Quell-Endpunkt ist falsch abgeschlossen</translation>
    </message>
    <message>
        <source>Invalid Origin Endpoint Range</source>
        <translation>Ungültiger Bereich des Quell-Endpunkts</translation>
    </message>
    <message>
        <source>Inverted Origin Endpoint Range</source>
        <translation>Umgekehrter Bereich des Quell-Endpunkts</translation>
    </message>
    <message>
        <source>Invalid Maximum PPM</source>
        <translation>Ungültiger Wert für max. PPM</translation>
    </message>
    <message>
        <source>Add Connection</source>
        <translation>Verbindung hinzufügen</translation>
    </message>
    <message>
        <source>Node Configuration Error</source>
        <translation>Fehler in der Knotenkonfiguration</translation>
    </message>
    <message>
        <source>No condition is selected for the Alert</source>
        <translation>Für den Alarm ist keine Bedingung gewählt</translation>
    </message>
    <message>
        <source>Alerts can be set on Digital, Analog and Status points only:
a Pulse point can not have an Alert</source>
        <translation>Alarme gibt es nur für Digital-, Analog- und Statuspunkte:
ein Impulspunkt kann keinen Alarm haben</translation>
    </message>
    <message>
        <source>The Message Number and the Telephone Number of an Alert
must each be from 1 to 32</source>
        <translation>Meldungsnummer und Rufnummer eines Alarms
müssen jeweils zwischen 1 und 32 liegen</translation>
    </message>
    <message>
        <source>Analog Output</source>
        <translation>Analogausgang</translation>
    </message>
    <message>
        <source>Analog Input</source>
        <translation>Analogeingang</translation>
    </message>
    <message>
        <source>Digital Output</source>
        <translation>Digitalausgang</translation>
    </message>
    <message>
        <source>Digital Input</source>
        <translation>Digitaleingang</translation>
    </message>
    <message>
        <source>Pulse Output</source>
        <translation>Impulsausgang</translation>
    </message>
    <message>
        <source>Pulse Input</source>
        <translation>Impulseingang</translation>
    </message>
    <message>
        <source>Status Output</source>
        <translation>Statusausgang</translation>
    </message>
    <message>
        <source>Status Input</source>
        <translation>Statuseingang</translation>
    </message>
    <message>
        <source>The Transmission Interval is empty</source>
        <translation>Das Übertragungsintervall ist leer</translation>
    </message>
    <message>
        <source>There is more than one &apos;H&apos; character in the Transmission Interval</source>
        <translation>Das Übertragungsintervall enthält mehr als ein &apos;H&apos;</translation>
    </message>
    <message>
        <source>There is a character in the Transmission Interval that is
neither a digit nor an &apos;H&apos;</source>
        <translation>Das Übertragungsintervall enthält ein Zeichen, das
weder Ziffer noch &apos;H&apos; ist</translation>
    </message>
    <message>
        <source>The Transmission Interval is too great</source>
        <translation>Das Übertragungsintervall ist zu groß</translation>
    </message>
    <message>
        <source>The Transmission Interval is zero</source>
        <translation>Das Übertragungsintervall ist null</translation>
    </message>
    <message>
        <source>Invalid Origin Endpoint Letter</source>
        <translation>Ungültiger Buchstabe im Quell-Endpunkt</translation>
    </message>
    <message>
        <source>Origin Endpoint Channel Number is zero</source>
        <translation>Die Kanalnummer des Quell-Endpunkts ist null</translation>
    </message>
    <message>
        <source>Destination Endpoint does not include the Node Number</source>
        <translation>Der Ziel-Endpunkt enthält keine Knotennummer</translation>
    </message>
    <message>
        <source>Destination Node is zero</source>
        <translation>Der Zielknoten ist null</translation>
    </message>
    <message>
        <source>Destination Node is less than zero</source>
        <translation>Der Zielknoten ist kleiner als null</translation>
    </message>
    <message>
        <source>Destination Node is greater than 254</source>
        <translation>Der Zielknoten ist größer als 254</translation>
    </message>
    <message>
        <source>Invalid Destination Endpoint Letter</source>
        <translation>Ungültiger Buchstabe im Ziel-Endpunkt</translation>
    </message>
    <message>
        <source>Destination Endpoint Channel Number is zero</source>
        <translation>Die Kanalnummer des Ziel-Endpunkts ist null</translation>
    </message>
    <message>
        <source>Can not connect from a Status Output, as there
 is no such thing</source>
        <translation>Von einem Statusausgang kann nicht verbunden werden,
 denn es gibt keine Statusausgänge</translation>
    </message>
    <message>
        <source>Can not connect to a Status Output, as there
 is no such thing</source>
        <translation>Zu einem Statusausgang kann nicht verbunden werden,
 denn es gibt keine Statusausgänge</translation>
    </message>
    <message>
        <source>Cannot connect %1 to %2</source>
        <translation>%1 kann nicht mit %2 verbunden werden</translation>
    </message>
    <message>
        <source>The Maximum Pulse-Rate is empty</source>
        <translation>Die maximale Impulsrate ist leer</translation>
    </message>
    <message>
        <source>There is a non-digit in the Maximum Pulse-Rate</source>
        <translation>Die maximale Impulsrate enthält ein Zeichen, das keine Ziffer ist</translation>
    </message>
    <message>
        <source>The Maximum Pulse-Rate must not be zero</source>
        <translation>Die maximale Impulsrate darf nicht null sein</translation>
    </message>
    <message>
        <source>The Maximum Pulse-Rate of %1 exceeds the maximum of 6000</source>
        <translation>Die maximale Impulsrate von %1 überschreitet das Maximum von 6000</translation>
    </message>
    <message>
        <source>The Transmission State-Change Threshhold is empty</source>
        <translation>Die Schwelle für Senden bei Zustandsänderung ist leer</translation>
    </message>
    <message>
        <source>The Transmission State-Change Threshhold contains non-digits.</source>
        <translation>Die Schwelle für Senden bei Zustandsänderung enthält Zeichen, die keine Ziffern sind.</translation>
    </message>
    <message>
        <source>The Transmission State-Change Threshhold must be non-zero</source>
        <translation>Die Schwelle für Senden bei Zustandsänderung darf nicht null sein</translation>
    </message>
    <message>
        <source>The Transmission State-Change Threshhold must be lower than 100%</source>
        <translation>Die Schwelle für Senden bei Zustandsänderung muss kleiner als 100% sein</translation>
    </message>
    <message>
        <source>The Connection does not have an Interval associated with it.</source>
        <translation>Der Verbindung ist kein Intervall zugeordnet.</translation>
    </message>
    <message>
        <source>The Connection has neither Interval nor State-Change conditions associated with it.</source>
        <translation>Der Verbindung ist weder ein Intervall noch eine Zustandsänderung zugeordnet.</translation>
    </message>
    <message>
        <source>The Connection is invalid in some way,
 but OLKMGR can not tell what.</source>
        <translation>Die Verbindung ist in irgendeiner Weise ungültig,
 aber OLKMGR kann nicht feststellen, warum.</translation>
    </message>
    <message>
        <source>There is no Primary Connection with which to associate the new Secondary Connection</source>
        <translation>Es gibt keine primäre Verbindung, der die neue sekundäre Verbindung zugeordnet werden kann</translation>
    </message>
    <message>
        <source>Unable to add the Dialup Connection.
The table already contains the maximum of %1 Dialup Connections</source>
        <translation>Die Wählverbindung kann nicht hinzugefügt werden.
Die Tabelle enthält bereits das Maximum von %1 Wählverbindungen</translation>
    </message>
    <message>
        <source>The Maximum Retries field must be all-numeric and be no longer than two digits.</source>
        <translation>Das Feld Max. Wiederholungen darf nur Ziffern enthalten und höchstens zwei Stellen lang sein.</translation>
    </message>
    <message>
        <source>The Maximum Retries field must be no longer than two digits.</source>
        <translation>Das Feld Max. Wiederholungen darf höchstens zwei Stellen lang sein.</translation>
    </message>
    <message>
        <source>The Alarm Delay must be digits representing minutes.
Hours can optionally be specified.

Examples of valid formats are:
1h30
2h
20
</source>
        <translation>Die Alarmverzögerung wird in Minuten als Ziffern angegeben.
Stunden können zusätzlich angegeben werden.

Beispiele für gültige Angaben:
1h30
2h
20
</translation>
    </message>
    <message>
        <source>The Maximum Retries must not be greater than 9.

To reduce the Maximum Retries to this maximum, press here@</source>
        <translation>Die max. Wiederholungen dürfen nicht größer als 9 sein.

Um die max. Wiederholungen auf dieses Maximum zu senken, hier klicken@</translation>
    </message>
    <message>
        <source>The Alarm Delay must not be greater than two days.

To reduce the Alarm Delay to this maximum, press here@</source>
        <translation>Die Alarmverzögerung darf nicht größer als zwei Tage sein.

Um die Alarmverzögerung auf dieses Maximum zu senken, hier klicken@</translation>
    </message>
    <message>
        <source>The Alarm Delay must be a whole number of minutes. It must be at least one minute.

To increase the Alarm Delay to this minimum allowable value, press here@</source>
        <translation>Die Alarmverzögerung muss eine ganze Anzahl von Minuten sein, mindestens eine Minute.

Um die Alarmverzögerung auf diesen Mindestwert zu erhöhen, hier klicken@</translation>
    </message>
    <message>
        <source>The Alarm Delay must be a whole number of minutes.

To increase the Alarm Delay to the next whole minute, press here@
To reduce the Alarm Delay to the next whole minute down, press here@</source>
        <translation>Die Alarmverzögerung muss eine ganze Anzahl von Minuten sein.

Um die Alarmverzögerung auf die nächste volle Minute aufzurunden, hier klicken@
Um die Alarmverzögerung auf die volle Minute abzurunden, hier klicken@</translation>
    </message>
    <message>
        <source>Zero Alarm Delay is not recommended.
It may be used in special circumstances
(see user manual).</source>
        <translation>Eine Alarmverzögerung von null wird nicht empfohlen.
Sie ist nur in besonderen Fällen sinnvoll
(siehe Handbuch).</translation>
    </message>
    <message>
        <source>The Transmit Interval may be entered as hours, minutes, and/or seconds.

Examples of valid formats:
40s
2m
1h10m

If no units are entered, i.e. h,m, or s, the entry is assumed to be in minutes.</source>
        <translation>Das Sendeintervall kann in Stunden, Minuten und/oder Sekunden angegeben werden.

Beispiele für gültige Angaben:
40s
2m
1h10m

Ohne Einheit (h, m oder s) gilt die Angabe in Minuten.</translation>
    </message>
    <message>
        <source>The Transmit Interval must be at least 20s.

To increase the Transmit Interval to this minimum, press here@</source>
        <translation>Das Sendeintervall muss mindestens 20s betragen.

Um das Sendeintervall auf diesen Mindestwert zu erhöhen, hier klicken@</translation>
    </message>
    <message>
        <source>The Transmit Interval must not be greater than one day.

To reduce the Transmit Interval to this maximum, press here@</source>
        <translation>Das Sendeintervall darf nicht größer als ein Tag sein.

Um das Sendeintervall auf dieses Maximum zu senken, hier klicken@</translation>
    </message>
    <message>
        <source>For the given Transmit Interval, the Maximum Retries must be no greater than %d.

To reduce the Maximum Retries to this maximum, press here@</source>
        <translation>Bei diesem Sendeintervall dürfen die max. Wiederholungen nicht größer als %d sein.

Um die max. Wiederholungen auf dieses Maximum zu senken, hier klicken@</translation>
    </message>
    <message>
        <source>For the given Transmit Interval, the given Alarm Delay is too short: it needs to be at least twice the Transmit Interval.

To lengthen the Alarm Delay to %stwice the Transmit Interval, press here@</source>
        <translation>Für dieses Sendeintervall ist die Alarmverzögerung zu kurz: sie muss mindestens das Doppelte des Sendeintervalls betragen.

Um die Alarmverzögerung auf %sdas doppelte Sendeintervall zu verlängern, hier klicken@</translation>
    </message>
    <message>
        <source>at least </source>
        <translation>mindestens </translation>
    </message>
    <message>
        <source>Error %d %d on parsing Routing Instruction</source>
        <translation>Fehler %d %d beim Lesen der Routing-Angabe</translation>
    </message>
    <message>
        <source>the node is writing its flash, %1</source>
        <translation>der Knoten schreibt seinen Flash-Speicher, %1</translation>
    </message>
    <message>
        <source>The node did not answer the dialup probe: it is taken as having no Dialup Connections</source>
        <translation>Der Knoten hat auf die Wählverbindungsabfrage nicht geantwortet: Er gilt als ohne Wählverbindungen</translation>
    </message>
    <message>
        <source>The node did not answer the SMS probe: it is taken as having no SMS Alerts</source>
        <translation>Der Knoten hat auf die SMS-Abfrage nicht geantwortet: Er gilt als ohne SMS-Alarme</translation>
    </message>
    <message>
        <source>The node did not answer the highway query: it is taken as having no Serial Data Highway settings</source>
        <translation>Der Knoten hat auf die Datenbus-Abfrage nicht geantwortet: Er gilt als ohne Einstellungen für den seriellen Datenbus</translation>
    </message>
    <message>
        <source>Is not a regular file</source>
        <translation>Ist keine gewöhnliche Datei</translation>
    </message>
    <message>
        <source>Is not a regular file (%1)</source>
        <translation>Ist keine gewöhnliche Datei (%1)</translation>
    </message>
    <message>
        <source>%1 is not a regular file</source>
        <translation>%1 ist keine gewöhnliche Datei</translation>
    </message>
    <message>
        <source>%1 is not a regular file (%2)</source>
        <translation>%1 ist keine gewöhnliche Datei (%2)</translation>
    </message>
    <message>
        <source>a character device</source>
        <translation>ein zeichenorientiertes Gerät</translation>
    </message>
    <message>
        <source>a block device</source>
        <translation>ein blockorientiertes Gerät</translation>
    </message>
    <message>
        <source>a FIFO</source>
        <translation>eine FIFO</translation>
    </message>
    <message>
        <source>a socket</source>
        <translation>ein Socket</translation>
    </message>
    <message>
        <source>no answer from the node for %1, still asking</source>
        <translation>seit %1 keine Antwort vom Knoten, es wird weiter gefragt</translation>
    </message>
    <message>
        <source>Digital Inputs</source>
        <translation>Digitaleingänge</translation>
    </message>
    <message>
        <source>Digital Outputs</source>
        <translation>Digitalausgänge</translation>
    </message>
    <message>
        <source>Analog Inputs</source>
        <translation>Analogeingänge</translation>
    </message>
    <message>
        <source>Analog Outputs</source>
        <translation>Analogausgänge</translation>
    </message>
    <message>
        <source>Pulse Inputs</source>
        <translation>Impulseingänge</translation>
    </message>
    <message>
        <source>Pulse Outputs</source>
        <translation>Impulsausgänge</translation>
    </message>
    <message>
        <source>Status Inputs</source>
        <translation>Statuseingänge</translation>
    </message>
    <message>
        <source>Card %d, %s</source>
        <translation>Karte %d, %s</translation>
    </message>
    <message>
        <source>Address Field is empty</source>
        <translation>Das Adressfeld ist leer</translation>
    </message>
    <message>
        <source>Address Field contains invalid digits</source>
        <translation>Das Adressfeld enthält ungültige Ziffern</translation>
    </message>
    <message>
        <source>Address Field contains hexadecimal digits, but decimal has been selected</source>
        <translation>Das Adressfeld enthält Hexadezimalziffern, aber dezimal ist gewählt</translation>
    </message>
    <message>
        <source>Could not parse Address Field</source>
        <translation>Das Adressfeld kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>Address Field is above the highest address, 1048575</source>
        <translation>Das Adressfeld liegt über der höchsten Adresse 1048575</translation>
    </message>
    <message>
        <source>Address Field is above the highest address, FFFFF</source>
        <translation>Das Adressfeld liegt über der höchsten Adresse FFFFF</translation>
    </message>
    <message>
        <source>Status Outputs</source>
        <translation>Statusausgänge</translation>
    </message>
    <message>
        <source>Remote Channel is out of range (1..%d)</source>
        <translation>Der entfernte Kanal liegt außerhalb des Bereichs (1..%d)</translation>
    </message>
    <message>
        <source>Remote Power is out of range (1..%d mW)</source>
        <translation>Die entfernte Leistung liegt außerhalb des Bereichs (1..%d mW)</translation>
    </message>
    <message>
        <source>Sent the whole configuration.</source>
        <translation>Die ganze Konfiguration wurde gesendet.</translation>
    </message>
    <message>
        <source>Sent the whole configuration (%1).</source>
        <translation>Die ganze Konfiguration wurde gesendet (%1).</translation>
    </message>
    <message>
        <source>Nothing had changed: the node committed the configuration it holds.</source>
        <translation>Nichts hatte sich geändert: Der Knoten hat seine Konfiguration in den Flash-Speicher geschrieben.</translation>
    </message>
    <message>
        <source>Nothing had changed: nothing was sent.</source>
        <translation>Nichts hatte sich geändert: Es wurde nichts gesendet.</translation>
    </message>
    <message>
        <source>Sent 1 change to the node and committed it (%1).</source>
        <translation>1 Änderung an den Knoten gesendet und in den Flash-Speicher geschrieben (%1).</translation>
    </message>
    <message>
        <source>Sent %1 changes to the node and committed them (%2).</source>
        <translation>%1 Änderungen an den Knoten gesendet und in den Flash-Speicher geschrieben (%2).</translation>
    </message>
    <message>
        <source>the node on the port is not the one the configuration was received from</source>
        <translation>am Anschluss ist nicht der Knoten, von dem die Konfiguration empfangen wurde</translation>
    </message>
    <message>
        <source>the node&apos;s serial number could not be read</source>
        <translation>die Seriennummer des Knotens konnte nicht gelesen werden</translation>
    </message>
    <message>
        <source>the node&apos;s configuration has not been received in this session</source>
        <translation>die Konfiguration des Knotens wurde in dieser Sitzung nicht empfangen</translation>
    </message>
    <message>
        <source>the node stopped answering since its configuration was received, and may have restarted</source>
        <translation>der Knoten hat seit dem Empfang seiner Konfiguration nicht mehr geantwortet und ist vielleicht neu gestartet</translation>
    </message>
    <message>
        <source>the last transfer with the node did not finish</source>
        <translation>die letzte Übertragung mit dem Knoten wurde nicht beendet</translation>
    </message>
    <message>
        <source>the last send was not read back</source>
        <translation>das letzte Senden wurde nicht zurückgelesen</translation>
    </message>
    <message>
        <source>the last send was not committed to the node&apos;s flash</source>
        <translation>das letzte Senden wurde nicht in den Flash-Speicher des Knotens geschrieben</translation>
    </message>
    <message>
        <source>the last read-back found differences</source>
        <translation>das letzte Zurücklesen hat Unterschiede gefunden</translation>
    </message>
    <message>
        <source>the configuration was opened from a file</source>
        <translation>die Konfiguration wurde aus einer Datei geöffnet</translation>
    </message>
    <message>
        <source>Network Flags</source>
        <translation>Netzwerk-Flags</translation>
    </message>
    <message>
        <source>Channel Number</source>
        <translation>Kanalnummer</translation>
    </message>
    <message>
        <source>Network Name</source>
        <translation>Netzwerkname</translation>
    </message>
    <message>
        <source>Node Number</source>
        <translation>Knotennummer</translation>
    </message>
    <message>
        <source>Transmit Power</source>
        <translation>Sendeleistung</translation>
    </message>
    <message>
        <source>Maximum Retries</source>
        <translation>Max. Wiederholungen</translation>
    </message>
    <message>
        <source>Transmit Interval</source>
        <translation>Sendeintervall</translation>
    </message>
    <message>
        <source>Alarm Delay</source>
        <translation>Alarmverzögerung</translation>
    </message>
    <message>
        <source>Serial Data Highway</source>
        <translation>Serieller Datenbus</translation>
    </message>
    <message>
        <source>Low Power</source>
        <translation>Stromsparbetrieb</translation>
    </message>
    <message>
        <source>Redial Parameters</source>
        <translation>Wahlwiederholung</translation>
    </message>
    <message>
        <source>Dialup Connections</source>
        <translation>Wählverbindungen</translation>
    </message>
    <message>
        <source>SMS Alerts</source>
        <translation>SMS-Alarme</translation>
    </message>
    <message>
        <source>Connections</source>
        <translation>Verbindungen</translation>
    </message>
    <message>
        <source>Routing Tables</source>
        <translation>Routingtabellen</translation>
    </message>
    <message>
        <source>Unknown Error: -2999
A node, card or channel number of the endpoints is too large for a Connection: nodes go up to 254, cards and channels up to 255.</source>
        <translation>Unbekannter Fehler: -2999
Eine Knoten-, Karten- oder Kanalnummer der Endpunkte ist für eine Verbindung zu groß: Knoten gehen bis 254, Karten und Kanäle bis 255.</translation>
    </message>
    <message>
        <source>The Destination has more than 5 digits.</source>
        <translation>Das Ziel hat mehr als 5 Ziffern.</translation>
    </message>
    <message>
        <source>The Destination is empty.</source>
        <translation>Das Ziel ist leer.</translation>
    </message>
    <message>
        <source>The Repeater has more than 5 digits.</source>
        <translation>Der Repeater hat mehr als 5 Ziffern.</translation>
    </message>
    <message>
        <source>The Repeater is empty.</source>
        <translation>Der Repeater ist leer.</translation>
    </message>
    <message>
        <source>The Destination is greater than 254.</source>
        <translation>Das Ziel ist größer als 254.</translation>
    </message>
    <message>
        <source>The Repeater is greater than 255.</source>
        <translation>Der Repeater ist größer als 255.</translation>
    </message>
    <message>
        <source>No Telephone Number is chosen.</source>
        <translation>Es ist keine Rufnummer gewählt.</translation>
    </message>
    <message>
        <source>The Routing Table is full, or the row cannot go there.</source>
        <translation>Die Routingtabelle ist voll, oder die Zeile kann dort nicht stehen.</translation>
    </message>
    <message>
        <source>Verified: the node holds the sent configuration in its working memory only.
It was not committed to its flash (CommitToFlashOnDownload is 0): the node loses it when it restarts.</source>
        <translation>Geprüft: Der Knoten enthält die gesendete Konfiguration nur in seinem Arbeitsspeicher.
Sie wurde nicht in seinen Flash-Speicher übernommen (CommitToFlashOnDownload ist 0): Der Knoten verliert sie, wenn er neu startet.</translation>
    </message>
    <message>
        <source>Sent: the node holds the configuration in its working memory only.
It was not committed to its flash (CommitToFlashOnDownload is 0): the node loses it when it restarts.</source>
        <translation>Gesendet: Der Knoten enthält die Konfiguration nur in seinem Arbeitsspeicher.
Sie wurde nicht in seinen Flash-Speicher übernommen (CommitToFlashOnDownload ist 0): Der Knoten verliert sie, wenn er neu startet.</translation>
    </message>
    <message>
        <source>Sent 1 change to the node (%1).</source>
        <translation>1 Änderung an den Knoten gesendet (%1).</translation>
    </message>
    <message>
        <source>Sent %1 changes to the node (%2).</source>
        <translation>%1 Änderungen an den Knoten gesendet (%2).</translation>
    </message>
    <message>
        <source>changes state</source>
        <translation>Zustand ändert</translation>
    </message>
    <message>
        <source>turns ON</source>
        <translation>EIN schaltet</translation>
    </message>
    <message>
        <source>turns OFF</source>
        <translation>AUS schaltet</translation>
    </message>
    <message>
        <source>changes by</source>
        <translation>sich ändert um</translation>
    </message>
    <message>
        <source>increases by</source>
        <translation>steigt um</translation>
    </message>
    <message>
        <source>decreases by</source>
        <translation>fällt um</translation>
    </message>
    <message>
        <source>goes over</source>
        <translation>überschreitet</translation>
    </message>
    <message>
        <source>goes under</source>
        <translation>unterschreitet</translation>
    </message>
    <message>
        <source>(none)</source>
        <translation>(keine)</translation>
    </message>
    <message>
        <source>(empty)</source>
        <translation>(leer)</translation>
    </message>
    <message>
        <source>on</source>
        <translation>ein</translation>
    </message>
    <message>
        <source>off</source>
        <translation>aus</translation>
    </message>
    <message>
        <source>%1 minutes</source>
        <translation>%1 Minuten</translation>
    </message>
    <message>
        <source>%1 seconds</source>
        <translation>%1 Sekunden</translation>
    </message>
    <message>
        <source>none</source>
        <translation>keines</translation>
    </message>
    <message>
        <source>Leased Line Modem</source>
        <translation>Standleitungsmodem</translation>
    </message>
    <message>
        <source>Dialup / GSM Modem</source>
        <translation>Wähl-/GSM-Modem</translation>
    </message>
    <message>
        <source>Unlicenced</source>
        <translation>Lizenzfrei</translation>
    </message>
    <message>
        <source>Licenced</source>
        <translation>Lizenziert</translation>
    </message>
    <message>
        <source>Eight Bit</source>
        <translation>Acht Bit</translation>
    </message>
    <message>
        <source>Seven Bit</source>
        <translation>Sieben Bit</translation>
    </message>
    <message>
        <source>Even Parity</source>
        <translation>Gerade Parität</translation>
    </message>
    <message>
        <source>Odd Parity</source>
        <translation>Ungerade Parität</translation>
    </message>
    <message>
        <source>Mark Parity</source>
        <translation>Mark-Parität</translation>
    </message>
    <message>
        <source>Space Parity</source>
        <translation>Space-Parität</translation>
    </message>
    <message>
        <source>on (%1)</source>
        <translation>ein (%1)</translation>
    </message>
    <message>
        <source>%1 to %2</source>
        <translation>%1 an %2</translation>
    </message>
    <message>
        <source>, on state change (threshold %1)</source>
        <translation>, bei Zustandsänderung (Schwelle %1)</translation>
    </message>
    <message>
        <source>, on interval</source>
        <translation>, im Intervall</translation>
    </message>
    <message>
        <source>, up to %1 PPM</source>
        <translation>, bis %1 PPM</translation>
    </message>
    <message>
        <source>, up to %1 PPM with offset</source>
        <translation>, bis %1 PPM mit Offset</translation>
    </message>
    <message>
        <source> (invalid)</source>
        <translation> (ungültig)</translation>
    </message>
    <message>
        <source>[Any]</source>
        <translation>[Alle]</translation>
    </message>
    <message>
        <source>Telephone %1</source>
        <translation>Telefon %1</translation>
    </message>
    <message>
        <source>Leased Line</source>
        <translation>Standleitung</translation>
    </message>
    <message>
        <source>[Direct]</source>
        <translation>[Direkt]</translation>
    </message>
    <message>
        <source>[FAIL]</source>
        <translation>[FEHLER]</translation>
    </message>
    <message>
        <source>Repeater Node %1</source>
        <translation>Repeater-Knoten %1</translation>
    </message>
    <message>
        <source> metric %1</source>
        <translation> Metrik %1</translation>
    </message>
    <message>
        <source>condition %1</source>
        <translation>Bedingung %1</translation>
    </message>
    <message>
        <source>% FSD</source>
        <translation>% v. E.</translation>
    </message>
    <message>
        <source>unit %1</source>
        <translation>Einheit %1</translation>
    </message>
    <message>
        <source>If %1 %2</source>
        <translation>Wenn %1 %2</translation>
    </message>
    <message>
        <source>, send message %1 to number %2</source>
        <translation>, sende Meldung %1 an Rufnummer %2</translation>
    </message>
    <message>
        <source>Secondary</source>
        <translation>Sekundär</translation>
    </message>
    <message>
        <source>Primary</source>
        <translation>Primär</translation>
    </message>
    <message>
        <source>%1 mn</source>
        <translation>%1 min</translation>
    </message>
    <message>
        <source>, number %1</source>
        <translation>, Rufnummer %1</translation>
    </message>
    <message>
        <source>, every %1</source>
        <translation>, alle %1</translation>
    </message>
    <message>
        <source>, on state change</source>
        <translation>, bei Zustandsänderung</translation>
    </message>
    <message>
        <source>Entry</source>
        <translation>Eintrag</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>Kanal</translation>
    </message>
    <message>
        <source>UHF Radio</source>
        <translation>UHF-Funk</translation>
    </message>
    <message>
        <source>Modem</source>
        <translation>Modem</translation>
    </message>
    <message>
        <source>Licence</source>
        <translation>Lizenz</translation>
    </message>
    <message>
        <source>Pre-Transmit On-Time</source>
        <translation>Vorlaufzeit</translation>
    </message>
    <message>
        <source>Low-power Receiver</source>
        <translation>Stromspar-Empfänger</translation>
    </message>
    <message>
        <source>Connections Made</source>
        <translation>Vorhandene Verbindungen</translation>
    </message>
    <message>
        <source>Input</source>
        <translation>Eingang</translation>
    </message>
    <message>
        <source>Output</source>
        <translation>Ausgang</translation>
    </message>
    <message>
        <source>On State Change</source>
        <translation>Bei Zustandsänderung</translation>
    </message>
    <message>
        <source>On Interval</source>
        <translation>Im Intervall</translation>
    </message>
    <message>
        <source>Flags</source>
        <translation>Flags</translation>
    </message>
    <message>
        <source>Threshold</source>
        <translation>Schwelle</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Modus</translation>
    </message>
    <message>
        <source>Aux Value</source>
        <translation>Zusatzwert</translation>
    </message>
    <message>
        <source>Reserved</source>
        <translation>Reserviert</translation>
    </message>
    <message>
        <source>Connection %1</source>
        <translation>Verbindung %1</translation>
    </message>
    <message>
        <source>Secondary Route %1</source>
        <translation>Sekundäre Route %1</translation>
    </message>
    <message>
        <source>Primary Route %1</source>
        <translation>Primäre Route %1</translation>
    </message>
    <message>
        <source>Secondary Routes</source>
        <translation>Sekundäre Routen</translation>
    </message>
    <message>
        <source>Primary Routes</source>
        <translation>Primäre Routen</translation>
    </message>
    <message>
        <source>Destination</source>
        <translation>Ziel</translation>
    </message>
    <message>
        <source>Routing</source>
        <translation>Routing</translation>
    </message>
    <message>
        <source>Metric</source>
        <translation>Metrik</translation>
    </message>
    <message>
        <source>Encoding</source>
        <translation>Kodierung</translation>
    </message>
    <message>
        <source>Character Size</source>
        <translation>Zeichengröße</translation>
    </message>
    <message>
        <source>Parity</source>
        <translation>Parität</translation>
    </message>
    <message>
        <source>Check Received Parity</source>
        <translation>Empfangene Parität prüfen</translation>
    </message>
    <message>
        <source>Alerts Setup</source>
        <translation>Alarmeinstellungen</translation>
    </message>
    <message>
        <source>Endpoint</source>
        <translation>Endpunkt</translation>
    </message>
    <message>
        <source>Condition</source>
        <translation>Bedingung</translation>
    </message>
    <message>
        <source>Limit</source>
        <translation>Grenzwert</translation>
    </message>
    <message>
        <source>Hysteresis</source>
        <translation>Hysterese</translation>
    </message>
    <message>
        <source>Unit</source>
        <translation>Einheit</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Meldung</translation>
    </message>
    <message>
        <source>Telephone Number</source>
        <translation>Rufnummer</translation>
    </message>
    <message>
        <source>Alert %1</source>
        <translation>Alarm %1</translation>
    </message>
    <message>
        <source>SMS Message %1</source>
        <translation>SMS-Text %1</translation>
    </message>
    <message>
        <source>Message Text</source>
        <translation>Meldungstext</translation>
    </message>
    <message>
        <source>SMS Telephone Number %1</source>
        <translation>SMS-Rufnummer %1</translation>
    </message>
    <message>
        <source>Local</source>
        <translation>Lokal</translation>
    </message>
    <message>
        <source>Remote</source>
        <translation>Entfernt</translation>
    </message>
    <message>
        <source>Primary / Secondary</source>
        <translation>Primär / Sekundär</translation>
    </message>
    <message>
        <source>Interval</source>
        <translation>Intervall</translation>
    </message>
    <message>
        <source>PPM</source>
        <translation>PPM</translation>
    </message>
    <message>
        <source>Pulse to Analog</source>
        <translation>Impuls zu Analog</translation>
    </message>
    <message>
        <source>4mA</source>
        <translation>4mA</translation>
    </message>
    <message>
        <source>Dialup Connection %1</source>
        <translation>Wählverbindung %1</translation>
    </message>
    <message>
        <source>Dialup Telephone Number %1</source>
        <translation>Wählrufnummer %1</translation>
    </message>
    <message>
        <source>Redial</source>
        <translation>Wiederwahl</translation>
    </message>
    <message>
        <source>Redial Interval</source>
        <translation>Wahlabstand</translation>
    </message>
    <message>
        <source>Network</source>
        <translation>Netzwerk</translation>
    </message>
    <message>
        <source>Modbus</source>
        <translation>Modbus</translation>
    </message>
    <message>
        <source>SMS</source>
        <translation>SMS</translation>
    </message>
    <message>
        <source>Dialup</source>
        <translation>Wählverbindung</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Datensatz</translation>
    </message>
    <message>
        <source>RCVD</source>
        <translation>EMPF</translation>
    </message>
    <message>
        <source>SENT</source>
        <translation>SEND</translation>
    </message>
    <message>
        <source>FLASH</source>
        <translation>FLASH</translation>
    </message>
    <message>
        <source>PREWRT</source>
        <translation>LÖSCH</translation>
    </message>
    <message>
        <source>SCHED+</source>
        <translation>SCHED+</translation>
    </message>
    <message>
        <source>SCHED-</source>
        <translation>SCHED-</translation>
    </message>
    <message>
        <source>The serial port &apos;%1&apos; has gone away.</source>
        <translation>Die serielle Schnittstelle &apos;%1&apos; ist nicht mehr vorhanden.</translation>
    </message>
    <message>
        <source>The node did not answer a command in time.</source>
        <translation>Der Knoten hat auf einen Befehl nicht rechtzeitig geantwortet.</translation>
    </message>
    <message>
        <source>The node did not answer a query in time.</source>
        <translation>Der Knoten hat auf eine Abfrage nicht rechtzeitig geantwortet.</translation>
    </message>
    <message>
        <source>The node refused a value or gave a reply of the wrong size.</source>
        <translation>Der Knoten hat einen Wert abgelehnt oder eine Antwort falscher Länge gegeben.</translation>
    </message>
    <message>
        <source>A command was too long to be sent to the node.</source>
        <translation>Ein Befehl war zu lang, um an den Knoten gesendet zu werden.</translation>
    </message>
    <message>
        <source>The node did not answer when told to clear its routing tables.</source>
        <translation>Der Knoten hat nicht geantwortet, als er seine Routingtabellen löschen sollte.</translation>
    </message>
    <message>
        <source>The node did not answer while the Primary Routing Table was sent.</source>
        <translation>Der Knoten hat nicht geantwortet, während die primäre Routingtabelle gesendet wurde.</translation>
    </message>
    <message>
        <source>The node did not answer while the Secondary Routing Table was sent.</source>
        <translation>Der Knoten hat nicht geantwortet, während die sekundäre Routingtabelle gesendet wurde.</translation>
    </message>
    <message>
        <source>The transfer to the node failed.</source>
        <translation>Die Übertragung zum Knoten ist fehlgeschlagen.</translation>
    </message>
    <message>
        <source>Its task scheduler was switched back to normal.</source>
        <translation>Sein Task-Scheduler wurde wieder auf Normalbetrieb umgeschaltet.</translation>
    </message>
    <message>
        <source>Its task scheduler did not confirm the switch back and may still favour OHP Communications: reset the Node by removing the power for a minimum of 2 seconds.</source>
        <translation>Sein Task-Scheduler hat das Zurückschalten nicht bestätigt und bevorzugt möglicherweise noch die OHP-Kommunikation: Setzen Sie den Knoten zurück, indem Sie die Stromversorgung für mindestens 2 Sekunden trennen.</translation>
    </message>
    <message>
        <source>Its task scheduler may still favour OHP Communications: reset the Node by removing the power for a minimum of 2 seconds.</source>
        <translation>Sein Task-Scheduler bevorzugt möglicherweise noch die OHP-Kommunikation: Setzen Sie den Knoten zurück, indem Sie die Stromversorgung für mindestens 2 Sekunden trennen.</translation>
    </message>
    <message>
        <source>The node&apos;s stored configuration is unchanged.</source>
        <translation>Die gespeicherte Konfiguration des Knotens ist unverändert.</translation>
    </message>
    <message>
        <source>Node %1:	ALARM</source>
        <translation>Knoten %1:	ALARM</translation>
    </message>
    <message>
        <source>Node %1:	%2 s</source>
        <translation>Knoten %1:	%2 s</translation>
    </message>
    <message>
        <source> (% FSD)</source>
        <translation> (% v. E.)</translation>
    </message>
    <message>
        <source>Permission denied</source>
        <translation>Zugriff verweigert</translation>
    </message>
    <message>
        <source>Device or resource busy</source>
        <translation>Gerät oder Ressource belegt</translation>
    </message>
    <message>
        <source>Not a serial device</source>
        <translation>Keine serielle Schnittstelle</translation>
    </message>
    <message>
        <source>No such file or directory</source>
        <translation>Datei oder Verzeichnis nicht gefunden</translation>
    </message>
    <message>
        <source>Your account may not use %1. Serial ports belong to the group &apos;%2&apos;: ask an administrator to add you (sudo usermod -aG %2 $USER), then log out and log in again.</source>
        <translation>Ihr Benutzerkonto darf %1 nicht verwenden. Serielle Schnittstellen gehören der Gruppe &apos;%2&apos;: Bitten Sie einen Administrator, Sie aufzunehmen (sudo usermod -aG %2 $USER), und melden Sie sich dann ab und wieder an.</translation>
    </message>
    <message>
        <source>The folder &apos;%1&apos; cannot be created</source>
        <translation>Der Ordner &apos;%1&apos; kann nicht angelegt werden</translation>
    </message>
    <message>
        <source>The folder &apos;%1&apos; cannot be created: %2</source>
        <translation>Der Ordner &apos;%1&apos; kann nicht angelegt werden: %2</translation>
    </message>
    <message>
        <source>Too many visits named &apos;%1&apos; in &apos;%2&apos;</source>
        <translation>Zu viele Serviceeinsätze namens &apos;%1&apos; in &apos;%2&apos;</translation>
    </message>
    <message>
        <source>&apos;%1&apos; cannot be created: %2</source>
        <translation>&apos;%1&apos; kann nicht angelegt werden: %2</translation>
    </message>
    <message>
        <source>&apos;%1&apos; cannot be written</source>
        <translation>&apos;%1&apos; kann nicht geschrieben werden</translation>
    </message>
    <message>
        <source> and </source>
        <translation> und </translation>
    </message>
    <message>
        <source>Secondary route %1</source>
        <translation>Sekundäre Route %1</translation>
    </message>
    <message>
        <source>Primary route %1</source>
        <translation>Primäre Route %1</translation>
    </message>
    <message>
        <source>Node number %1 is also the node number of %2</source>
        <translation>Knotennummer %1 ist auch die Knotennummer von %2</translation>
    </message>
    <message>
        <source>Network name &quot;%1&quot; differs from &quot;%2&quot;, the name of the rest of the set</source>
        <translation>Netzwerkname &quot;%1&quot; weicht von &quot;%2&quot; ab, dem Namen der übrigen Knoten</translation>
    </message>
    <message>
        <source>Channel %1 differs from channel %2, the channel of the rest of the set</source>
        <translation>Kanal %1 weicht von Kanal %2 ab, dem Kanal der übrigen Knoten</translation>
    </message>
    <message>
        <source>Connection %1 (%2 -&gt; %3) goes to node %4, which is not in the set</source>
        <translation>Verbindung %1 (%2 -&gt; %3) führt zu Knoten %4, der nicht zu den Dateien gehört</translation>
    </message>
    <message>
        <source>Dialup Connection %1 goes to node %2, which is not in the set</source>
        <translation>Wählverbindung %1 führt zu Knoten %2, der nicht zu den Dateien gehört</translation>
    </message>
    <message>
        <source>Dialup Connection %1 calls telephone number %2, which is empty</source>
        <translation>Wählverbindung %1 wählt Rufnummer %2, die leer ist</translation>
    </message>
    <message>
        <source>%1 leads to node %2, which is not in the set</source>
        <translation>%1 führt zu Knoten %2, der nicht zu den Dateien gehört</translation>
    </message>
    <message>
        <source>%1 leads to nodes %2..%3, none of which is in the set</source>
        <translation>%1 führt zu den Knoten %2..%3, von denen keiner zu den Dateien gehört</translation>
    </message>
    <message>
        <source>%1 goes through repeater node %2, which is not in the set</source>
        <translation>%1 führt über Repeater-Knoten %2, der nicht zu den Dateien gehört</translation>
    </message>
    <message>
        <source>%1 calls telephone number %2, which is empty</source>
        <translation>%1 wählt Rufnummer %2, die leer ist</translation>
    </message>
    <message>
        <source>Secondary routes to node %1 go round in a loop: %2</source>
        <translation>Sekundäre Routen zu Knoten %1 bilden eine Schleife: %2</translation>
    </message>
    <message>
        <source>Primary routes to node %1 go round in a loop: %2</source>
        <translation>Primäre Routen zu Knoten %1 bilden eine Schleife: %2</translation>
    </message>
    <message>
        <source>Alert %1 sends SMS message %2, which is empty</source>
        <translation>Alarm %1 sendet SMS-Text %2, der leer ist</translation>
    </message>
    <message>
        <source>Alert %1 sends to SMS telephone number %2, which is empty</source>
        <translation>Alarm %1 sendet an SMS-Rufnummer %2, die leer ist</translation>
    </message>
    <message>
        <source>Graphviz could not be started</source>
        <translation>Graphviz konnte nicht gestartet werden</translation>
    </message>
    <message>
        <source>the network picture is not a graph Graphviz can read: %1</source>
        <translation>das Netzwerkbild ist kein Graph, den Graphviz lesen kann: %1</translation>
    </message>
    <message>
        <source>Graphviz could not lay out the network picture: %1</source>
        <translation>Graphviz konnte das Netzwerkbild nicht anordnen: %1</translation>
    </message>
    <message>
        <source>Graphviz could not draw the network picture as %1</source>
        <translation>Graphviz konnte das Netzwerkbild nicht als %1 zeichnen</translation>
    </message>
    <message>
        <source>The file ends before the configuration does, or a line of it cannot be read.</source>
        <translation>Die Datei endet vor der Konfiguration, oder eine ihrer Zeilen kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>A line holds another entry than the one that belongs there, or a count or length that is too large.</source>
        <translation>Eine Zeile enthält einen anderen Eintrag als den, der dorthin gehört, oder eine zu große Anzahl oder Länge.</translation>
    </message>
    <message>
        <source>The entries of the Connection table are not numbered in order.</source>
        <translation>Die Einträge der Verbindungstabelle sind nicht der Reihe nach nummeriert.</translation>
    </message>
    <message>
        <source>The entries of a Routing table are not numbered in order.</source>
        <translation>Die Einträge einer Routingtabelle sind nicht der Reihe nach nummeriert.</translation>
    </message>
    <message>
        <source>The texts of a table of messages or telephone numbers are not numbered in order.</source>
        <translation>Die Texte einer Meldungs- oder Rufnummerntabelle sind nicht der Reihe nach nummeriert.</translation>
    </message>
    <message>
        <source>A message or telephone number is longer than it may be.</source>
        <translation>Eine Meldung oder Rufnummer ist länger als erlaubt.</translation>
    </message>
    <message>
        <source>The entries of the SMS alert table are not numbered in order.</source>
        <translation>Die Einträge der SMS-Alarmtabelle sind nicht der Reihe nach nummeriert.</translation>
    </message>
    <message>
        <source>The entries of the Dialup Connection table are not numbered in order.</source>
        <translation>Die Einträge der Wählverbindungstabelle sind nicht der Reihe nach nummeriert.</translation>
    </message>
    <message>
        <source>The SMS message table does not hold 32 messages.</source>
        <translation>Die SMS-Texttabelle enthält nicht 32 Texte.</translation>
    </message>
    <message>
        <source>The SMS telephone number table does not hold 32 numbers.</source>
        <translation>Die SMS-Rufnummerntabelle enthält nicht 32 Rufnummern.</translation>
    </message>
    <message>
        <source>The file holds more SMS alerts than a node can keep.</source>
        <translation>Die Datei enthält mehr SMS-Alarme, als ein Knoten speichern kann.</translation>
    </message>
    <message>
        <source>The Dialup telephone number table does not hold 32 numbers.</source>
        <translation>Die Rufnummerntabelle der Wählverbindungen enthält nicht 32 Rufnummern.</translation>
    </message>
    <message>
        <source>The file holds more Dialup Connections than a node can keep.</source>
        <translation>Die Datei enthält mehr Wählverbindungen, als ein Knoten speichern kann.</translation>
    </message>
    <message>
        <source>The file is damaged.</source>
        <translation>Die Datei ist beschädigt.</translation>
    </message>
    <message>
        <source>Error %1 whilst loading .OLC file.</source>
        <translation>Fehler %1 beim Laden der .OLC-Datei.</translation>
    </message>
    <message>
        <source>Node appears not to be connected</source>
        <translation>Der Knoten scheint nicht angeschlossen zu sein</translation>
    </message>
    <message>
        <source>Unable to read connected Node&apos;s Software Version Number</source>
        <translation>Die Softwareversion des angeschlossenen Knotens kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>These items are empty:
%s,
but the connected Node does not accept empty values for them</source>
        <translation>Diese Angaben sind leer:
%s,
aber der angeschlossene Knoten nimmt für sie keine leeren Werte an</translation>
    </message>
    <message>
        <source>The connected Node does not accept an empty value for the %s field.</source>
        <translation>Der angeschlossene Knoten nimmt für das Feld %s keinen leeren Wert an.</translation>
    </message>
    <message>
        <source>The Primary Routing Table has %d entries,
but at most %d can be sent to a Node.</source>
        <translation>Die primäre Routingtabelle hat %d Einträge,
an einen Knoten können aber höchstens %d gesendet werden.</translation>
    </message>
    <message>
        <source>The Secondary Routing Table has %d entries,
but at most %d can be sent to a Node.</source>
        <translation>Die sekundäre Routingtabelle hat %d Einträge,
an einen Knoten können aber höchstens %d gesendet werden.</translation>
    </message>
    <message>
        <source>Unable to set Node&apos;s Task Scheduler to favor OHP Communications</source>
        <translation>Der Task-Scheduler des Knotens kann nicht auf Vorrang für die OHP-Kommunikation geschaltet werden</translation>
    </message>
    <message>
        <source>Unable to download Network Flags</source>
        <translation>Die Netzwerk-Flags können nicht gesendet werden</translation>
    </message>
    <message>
        <source>The connected Node does not allow the usage of Network Flags</source>
        <translation>Der angeschlossene Knoten erlaubt keine Netzwerk-Flags</translation>
    </message>
    <message>
        <source>,
 specifically the non-fitting of a UHF Radio Module</source>
        <translation>,
 insbesondere nicht das Fehlen eines UHF-Funkmoduls</translation>
    </message>
    <message>
        <source>The Message text takes up %d bytes, but
 the connected Node can only accommodate %d bytes</source>
        <translation>Die Meldungstexte belegen %d Bytes, aber
 der angeschlossene Knoten fasst nur %d Bytes</translation>
    </message>
    <message>
        <source>These SMS parameters have been defined:

</source>
        <translation>Diese SMS-Parameter sind festgelegt:

</translation>
    </message>
    <message>
        <source>This SMS parameter has been defined:

</source>
        <translation>Dieser SMS-Parameter ist festgelegt:

</translation>
    </message>
    <message>
        <source>%1 SMS Connections,
</source>
        <translation>%1 SMS-Alarme,
</translation>
    </message>
    <message>
        <source>%1 SMS Connection,
</source>
        <translation>%1 SMS-Alarm,
</translation>
    </message>
    <message>
        <source>%1 Messages,
</source>
        <translation>%1 Meldungen,
</translation>
    </message>
    <message>
        <source>%1 Message,
</source>
        <translation>%1 Meldung,
</translation>
    </message>
    <message>
        <source>%1 Telephone Numbers,
</source>
        <translation>%1 Rufnummern,
</translation>
    </message>
    <message>
        <source>%1 Telephone Number,
</source>
        <translation>%1 Rufnummer,
</translation>
    </message>
    <message>
        <source>However, the connected Node does not support SMS&apos;s.
</source>
        <translation>Der angeschlossene Knoten unterstützt jedoch keine SMS.
</translation>
    </message>
    <message>
        <source>However, the connected Node only supports these maxima:
 %d SMS Connections, %d Messages, %d Characters per Message, %d Telephone Numbers, %d Total Text</source>
        <translation>Der angeschlossene Knoten unterstützt jedoch nur diese Höchstwerte:
 %d SMS-Alarme, %d Meldungen, %d Zeichen je Meldung, %d Rufnummern, %d Zeichen Text insgesamt</translation>
    </message>
    <message>
        <source>Unable to set Dialup Connections&apos; Redial Parameters</source>
        <translation>Die Wahlwiederholung der Wählverbindungen kann nicht eingestellt werden</translation>
    </message>
    <message>
        <source>Unable to Initialise Dialup Connection Table on Target Node</source>
        <translation>Die Wählverbindungstabelle des Zielknotens kann nicht angelegt werden</translation>
    </message>
    <message>
        <source>(Internal Error)
There are %d Dialup Connections to download, but there should only be a maximum of %d.</source>
        <translation>(Interner Fehler)
Es sind %d Wählverbindungen zu senden, es dürfen aber höchstens %d sein.</translation>
    </message>
    <message>
        <source>Unable to download Dialup Connection #%d (of %d)</source>
        <translation>Wählverbindung Nr. %d (von %d) kann nicht gesendet werden</translation>
    </message>
    <message>
        <source>Unable to download Dialup Connection Telephone Number # %d (of %d)</source>
        <translation>Rufnummer Nr. %d (von %d) der Wählverbindungen kann nicht gesendet werden</translation>
    </message>
    <message>
        <source>Unable to download SMS Telephone Number # %d</source>
        <translation>SMS-Rufnummer Nr. %d kann nicht gesendet werden</translation>
    </message>
    <message>
        <source>Unable to download SMS # %d</source>
        <translation>SMS-Text Nr. %d kann nicht gesendet werden</translation>
    </message>
    <message>
        <source>Unable to download Connection Table</source>
        <translation>Die Verbindungstabelle kann nicht gesendet werden</translation>
    </message>
    <message>
        <source>Unable to download Connection #%d (of %d)</source>
        <translation>Verbindung Nr. %d (von %d) kann nicht gesendet werden</translation>
    </message>
    <message>
        <source>(Internal Error)
Unable to sort Connections</source>
        <translation>(Interner Fehler)
Die Verbindungen können nicht sortiert werden</translation>
    </message>
    <message>
        <source>Unable to wipe the Flash before committing
newly-downloaded parameters to it.</source>
        <translation>Der Flash-Speicher kann vor dem Übernehmen
der neu gesendeten Parameter nicht gelöscht werden.</translation>
    </message>
    <message>
        <source>Unable to commit Routing Tables to Flash</source>
        <translation>Die Routingtabellen können nicht in den Flash-Speicher übernommen werden</translation>
    </message>
    <message>
        <source>Unable to commit Radio Parameters Tables to Flash</source>
        <translation>Die Funkparameter können nicht in den Flash-Speicher übernommen werden</translation>
    </message>
    <message>
        <source>Unable to commit Network Parameters to Flash</source>
        <translation>Die Netzwerkparameter können nicht in den Flash-Speicher übernommen werden</translation>
    </message>
    <message>
        <source>Unable to commit Connection Table to Flash</source>
        <translation>Die Verbindungstabelle kann nicht in den Flash-Speicher übernommen werden</translation>
    </message>
    <message>
        <source>Unable to commit Serial Data Highway Parameters to Flash</source>
        <translation>Die Parameter des seriellen Datenbusses können nicht in den Flash-Speicher übernommen werden</translation>
    </message>
    <message>
        <source>Unable to commit Low Power Parameters to Flash</source>
        <translation>Die Stromsparparameter können nicht in den Flash-Speicher übernommen werden</translation>
    </message>
    <message>
        <source>Unable to commit SMS Messages to Flash</source>
        <translation>Die SMS-Texte können nicht in den Flash-Speicher übernommen werden</translation>
    </message>
    <message>
        <source>Unable to commit Dialup Connections to Flash</source>
        <translation>Die Wählverbindungen können nicht in den Flash-Speicher übernommen werden</translation>
    </message>
    <message>
        <source>Reset the Node by removing the power for a minimum of 2 seconds.</source>
        <translation>Setzen Sie den Knoten zurück, indem Sie die Stromversorgung für mindestens 2 Sekunden trennen.</translation>
    </message>
    <message>
        <source>Unable to read Connected Node&apos;s Version Number</source>
        <translation>Die Versionsnummer des angeschlossenen Knotens kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>Unable to read number of entries in Connected Node&apos;s Routing Tables</source>
        <translation>Die Anzahl der Einträge in den Routingtabellen des angeschlossenen Knotens kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>Unable to read number of Connections on Connected Node</source>
        <translation>Die Anzahl der Verbindungen des angeschlossenen Knotens kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>Unable to read number of Dialup Connections on Connected Node</source>
        <translation>Die Anzahl der Wählverbindungen des angeschlossenen Knotens kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>Unable to read number of Dialup Connection Telephone Numbers on Connected Node</source>
        <translation>Die Anzahl der Rufnummern für Wählverbindungen des angeschlossenen Knotens kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>Unable to read the SMS Table sizes from the Connected Node</source>
        <translation>Die Größen der SMS-Tabellen des angeschlossenen Knotens können nicht gelesen werden</translation>
    </message>
    <message>
        <source>Unable to upload Network Name</source>
        <translation>Der Netzwerkname kann nicht empfangen werden</translation>
    </message>
    <message>
        <source>Unable to upload Node Number</source>
        <translation>Die Knotennummer kann nicht empfangen werden</translation>
    </message>
    <message>
        <source>Unable to upload Channel Number</source>
        <translation>Die Kanalnummer kann nicht empfangen werden</translation>
    </message>
    <message>
        <source>Unable to upload Transmit Power</source>
        <translation>Die Sendeleistung kann nicht empfangen werden</translation>
    </message>
    <message>
        <source>Unable to upload Retry Limit</source>
        <translation>Die max. Wiederholungen können nicht empfangen werden</translation>
    </message>
    <message>
        <source>Unable to upload Transmit Interval</source>
        <translation>Das Sendeintervall kann nicht empfangen werden</translation>
    </message>
    <message>
        <source>Unable to upload Alarm Delay</source>
        <translation>Die Alarmverzögerung kann nicht empfangen werden</translation>
    </message>
    <message>
        <source>Unable to upload Network Flags, even though connected Node supports them</source>
        <translation>Die Netzwerk-Flags können nicht empfangen werden, obwohl der angeschlossene Knoten sie unterstützt</translation>
    </message>
    <message>
        <source>Unable to upload Connection # %d</source>
        <translation>Verbindung Nr. %d kann nicht empfangen werden</translation>
    </message>
    <message>
        <source>Unable to upload entry # %d from Primary Routing Table</source>
        <translation>Eintrag Nr. %d der primären Routingtabelle kann nicht empfangen werden</translation>
    </message>
    <message>
        <source>Unable to upload entry # %d from Secondary Routing Table</source>
        <translation>Eintrag Nr. %d der sekundären Routingtabelle kann nicht empfangen werden</translation>
    </message>
    <message>
        <source>Unable to restore priorities of Node&apos;s Task Scheduler</source>
        <translation>Die Prioritäten des Task-Schedulers des Knotens können nicht wiederhergestellt werden</translation>
    </message>
    <message>
        <source>Unable to upload Dialup Connections&apos; Redial parameters</source>
        <translation>Die Wahlwiederholung der Wählverbindungen kann nicht empfangen werden</translation>
    </message>
    <message>
        <source>Unable to upload Dialup Connection # %d</source>
        <translation>Wählverbindung Nr. %d kann nicht empfangen werden</translation>
    </message>
    <message>
        <source>Uploaded a Dialup Connection # %d, but can only accommodate %d</source>
        <translation>Wählverbindung Nr. %d empfangen, Platz ist aber nur für %d</translation>
    </message>
    <message>
        <source>Unable to upload Dialup Connection Telephone Number # %d</source>
        <translation>Rufnummer Nr. %d der Wählverbindungen kann nicht empfangen werden</translation>
    </message>
    <message>
        <source>Dialup Connection Telephone Number #%d is wrong length (%d vs. %d)</source>
        <translation>Rufnummer Nr. %d der Wählverbindungen hat die falsche Länge (%d statt %d)</translation>
    </message>
    <message>
        <source>Dialup Connection Telephone Number #%d is too long enough (%d vs %d)</source>
        <translation>Rufnummer Nr. %d der Wählverbindungen ist zu lang (%d statt %d)</translation>
    </message>
    <message>
        <source>There are %d SMS Messages,
but the maximum is %d.</source>
        <translation>Es gibt %d SMS-Texte,
aber das Maximum ist %d.</translation>
    </message>
    <message>
        <source>Unable to read SMS Message %d</source>
        <translation>SMS-Text %d kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>There are %d SMS Telephone Numbers,
but the maximum is %d.</source>
        <translation>Es gibt %d SMS-Rufnummern,
aber das Maximum ist %d.</translation>
    </message>
    <message>
        <source>Unable to get SMS Telephone Number # %d (of %d)</source>
        <translation>SMS-Rufnummer Nr. %d (von %d) kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>SMS Telephone Number # %d is beyond end of list (of %d)!</source>
        <translation>SMS-Rufnummer Nr. %d liegt hinter dem Ende der Liste (von %d)!</translation>
    </message>
    <message>
        <source>SMS Telephone Number # %d got truncated from %d to %d</source>
        <translation>SMS-Rufnummer Nr. %d wurde von %d auf %d gekürzt</translation>
    </message>
    <message>
        <source>Unable to confirm end of list of (%d) SMS Telephone Numbers</source>
        <translation>Das Ende der Liste der (%d) SMS-Rufnummern kann nicht bestätigt werden</translation>
    </message>
    <message>
        <source>There are %d SMS Connections, but the maximum is %d.</source>
        <translation>Es gibt %d SMS-Alarme, aber das Maximum ist %d.</translation>
    </message>
    <message>
        <source>Unable to upload SMS Connection # %d</source>
        <translation>SMS-Alarm Nr. %d kann nicht empfangen werden</translation>
    </message>
    <message>
        <source>Unable to confirm end of list of (%d) SMS Connections</source>
        <translation>Das Ende der Liste der (%d) SMS-Alarme kann nicht bestätigt werden</translation>
    </message>
    <message>
        <source>Nothing was written to the node.</source>
        <translation>Auf den Knoten wurde nichts geschrieben.</translation>
    </message>
    <message>
        <source>The node&apos;s stored configuration may be incomplete (its flash was being wiped): send the configuration again.</source>
        <translation>Die gespeicherte Konfiguration des Knotens ist möglicherweise unvollständig (sein Flash-Speicher wurde gerade gelöscht): Senden Sie die Konfiguration erneut.</translation>
    </message>
    <message>
        <source>The node&apos;s stored configuration is incomplete (%1 parts committed to flash): send the configuration again.</source>
        <translation>Die gespeicherte Konfiguration des Knotens ist unvollständig (%1 Teile in den Flash-Speicher geschrieben): Senden Sie die Konfiguration erneut.</translation>
    </message>
    <message>
        <source>The node&apos;s stored configuration is complete.</source>
        <translation>Die gespeicherte Konfiguration des Knotens ist vollständig.</translation>
    </message>
    <message>
        <source>The node&apos;s stored configuration is unchanged, but it may run with part of the new one until it restarts.</source>
        <translation>Die gespeicherte Konfiguration des Knotens ist unverändert, er arbeitet aber bis zum Neustart möglicherweise mit einem Teil der neuen.</translation>
    </message>
</context>
<context>
    <name>NodePanel</name>
    <message>
        <source>Error Parsing Dialup Connection</source>
        <translation>Fehler beim Lesen der Wählverbindung</translation>
    </message>
    <message>
        <source>Error Adding Dialup Connection</source>
        <translation>Fehler beim Hinzufügen der Wählverbindung</translation>
    </message>
    <message>
        <source>Input</source>
        <translation>Eingang</translation>
    </message>
    <message>
        <source>Output</source>
        <translation>Ausgang</translation>
    </message>
    <message>
        <source>Primary</source>
        <translation>Primär</translation>
    </message>
    <message>
        <source>Secondary</source>
        <translation>Sekundär</translation>
    </message>
    <message>
        <source>changes state</source>
        <translation>Zustand ändert</translation>
    </message>
    <message>
        <source>turns ON</source>
        <translation>EIN schaltet</translation>
    </message>
    <message>
        <source>turns OFF</source>
        <translation>AUS schaltet</translation>
    </message>
    <message>
        <source>changes by</source>
        <translation>sich ändert um</translation>
    </message>
    <message>
        <source>increases by</source>
        <translation>steigt um</translation>
    </message>
    <message>
        <source>decreases by</source>
        <translation>fällt um</translation>
    </message>
    <message>
        <source>goes over</source>
        <translation>überschreitet</translation>
    </message>
    <message>
        <source>goes under</source>
        <translation>unterschreitet</translation>
    </message>
    <message>
        <source>mA</source>
        <translation>mA</translation>
    </message>
    <message>
        <source>V</source>
        <translation>V</translation>
    </message>
    <message>
        <source>% FSD</source>
        <translation>% v. E.</translation>
    </message>
    <message>
        <source>/4096</source>
        <translation>/4096</translation>
    </message>
    <message>
        <source>Network</source>
        <translation>Netzwerk</translation>
    </message>
    <message>
        <source>Connections</source>
        <translation>Verbindungen</translation>
    </message>
    <message>
        <source>Routing</source>
        <translation>Routing</translation>
    </message>
    <message>
        <source>Modbus</source>
        <translation>Modbus</translation>
    </message>
    <message>
        <source>SMS</source>
        <translation>SMS</translation>
    </message>
    <message>
        <source>Dialup</source>
        <translation>Wählverbindung</translation>
    </message>
    <message>
        <source>Leased Line</source>
        <translation>Standleitung</translation>
    </message>
    <message>
        <source>SMS Alerts</source>
        <translation>SMS-Alarme</translation>
    </message>
    <message>
        <source>Licence</source>
        <translation>Lizenz</translation>
    </message>
    <message>
        <source>&amp;Encoding</source>
        <translation>K&amp;odierung</translation>
    </message>
    <message>
        <source>Character Si&amp;ze</source>
        <translation>&amp;Zeichengröße</translation>
    </message>
    <message>
        <source>Telephone Numbers</source>
        <translation>Rufnummern</translation>
    </message>
    <message>
        <source>Networ&amp;k Name</source>
        <translation>Netzwe&amp;rkname</translation>
    </message>
    <message>
        <source>No&amp;de Number</source>
        <translation>Knotenn&amp;ummer</translation>
    </message>
    <message>
        <source>&amp;UHF Radio</source>
        <translation>U&amp;HF-Funk</translation>
    </message>
    <message>
        <source>&amp;Dialup / GSM Modem</source>
        <translation>&amp;Wähl-/GSM-Modem</translation>
    </message>
    <message>
        <source>&amp;Leased Line Modem</source>
        <translation>Stan&amp;dleitungsmodem</translation>
    </message>
    <message>
        <source>Lic&amp;enced</source>
        <translation>Li&amp;zenziert</translation>
    </message>
    <message>
        <source>&amp;Unlicenced</source>
        <translation>Lizenz&amp;frei</translation>
    </message>
    <message>
        <source>&amp;Channel</source>
        <translation>Ka&amp;nal</translation>
    </message>
    <message>
        <source>Transmit &amp;Power</source>
        <translation>Sende&amp;leistung</translation>
    </message>
    <message>
        <source>mW</source>
        <translation>mW</translation>
    </message>
    <message>
        <source>Transmit &amp;Interval</source>
        <translation>Sende&amp;intervall</translation>
    </message>
    <message>
        <source>minutes</source>
        <translation>Minuten</translation>
    </message>
    <message>
        <source>Maximum &amp;Retries</source>
        <translation>Max. Wiederh&amp;olungen</translation>
    </message>
    <message>
        <source>&amp;Alarm Delay</source>
        <translation>&amp;Alarmverzögerung</translation>
    </message>
    <message>
        <source>Low-power &amp;Transmitter</source>
        <translation>Stroms&amp;par-Sender</translation>
    </message>
    <message>
        <source>&amp;Pre-Transmit On-Time</source>
        <translation>&amp;Vorlaufzeit</translation>
    </message>
    <message>
        <source>seconds</source>
        <translation>Sek.</translation>
    </message>
    <message>
        <source>Low-power Recei&amp;ver</source>
        <translation>Stromspar-Empfän&amp;ger</translation>
    </message>
    <message>
        <source>&amp;Modules Available</source>
        <translation>Verfügbare Mo&amp;dule</translation>
    </message>
    <message>
        <source>Connec&amp;tions Made</source>
        <translation>Vorhandene Verbindun&amp;gen</translation>
    </message>
    <message>
        <source>&amp;Input</source>
        <translation>E&amp;ingang</translation>
    </message>
    <message>
        <source>&amp;Output</source>
        <translation>&amp;Ausgang</translation>
    </message>
    <message>
        <source>%</source>
        <translation>%</translation>
    </message>
    <message>
        <source>Max. &amp;PPM</source>
        <translation>Max. &amp;PPM</translation>
    </message>
    <message>
        <source>Off&amp;set</source>
        <translation>O&amp;ffset</translation>
    </message>
    <message>
        <source>&amp;Connect</source>
        <translation>&amp;Verbinden</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>Routing Table</source>
        <translation>Routingtabelle</translation>
    </message>
    <message>
        <source>&amp;Primary</source>
        <translation>&amp;Primär</translation>
    </message>
    <message>
        <source>S&amp;econdary</source>
        <translation>Sek&amp;undär</translation>
    </message>
    <message>
        <source>Destination</source>
        <translation>Ziel</translation>
    </message>
    <message>
        <source>Metric</source>
        <translation>Metrik</translation>
    </message>
    <message>
        <source>&amp;Destination</source>
        <translation>&amp;Ziel</translation>
    </message>
    <message>
        <source>Ro&amp;uting</source>
        <translation>R&amp;outing</translation>
    </message>
    <message>
        <source>&amp;Repeater Node</source>
        <translation>&amp;Repeater-Knoten</translation>
    </message>
    <message>
        <source>Tele&amp;phone</source>
        <translation>Tele&amp;fon</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>&amp;Hinzufügen</translation>
    </message>
    <message>
        <source>&amp;RTU</source>
        <translation>&amp;RTU</translation>
    </message>
    <message>
        <source>&amp;ASCII</source>
        <translation>&amp;ASCII</translation>
    </message>
    <message>
        <source>&amp;Eight Bit</source>
        <translation>Ac&amp;ht Bit</translation>
    </message>
    <message>
        <source>&amp;Seven Bit, plus ...</source>
        <translation>S&amp;ieben Bit, dazu ...</translation>
    </message>
    <message>
        <source>E&amp;ven Parity</source>
        <translation>&amp;Gerade Parität</translation>
    </message>
    <message>
        <source>O&amp;dd Parity</source>
        <translation>&amp;Ungerade Parität</translation>
    </message>
    <message>
        <source>Mar&amp;k Parity</source>
        <translation>Mark-&amp;Parität</translation>
    </message>
    <message>
        <source>Spa&amp;ce Parity</source>
        <translation>Spa&amp;ce-Parität</translation>
    </message>
    <message>
        <source>C&amp;heck Received Parity</source>
        <translation>Empfangene Parität prü&amp;fen</translation>
    </message>
    <message>
        <source>&amp;Alerts Setup</source>
        <translation>&amp;Alarmeinstellungen</translation>
    </message>
    <message>
        <source>Remo&amp;ve</source>
        <translation>Ent&amp;fernen</translation>
    </message>
    <message>
        <source>&amp;Up</source>
        <translation>Ho&amp;ch</translation>
    </message>
    <message>
        <source>Do&amp;wn</source>
        <translation>&amp;Runter</translation>
    </message>
    <message>
        <source>If</source>
        <translation>Bei</translation>
    </message>
    <message>
        <source>Hysteresis: Reset when it goes under</source>
        <translation>Hysterese: Rücksetzen unter</translation>
    </message>
    <message>
        <source>Hysteresis: Reset when it goes over</source>
        <translation>Hysterese: Rücksetzen über</translation>
    </message>
    <message>
        <source>send</source>
        <translation>sende</translation>
    </message>
    <message>
        <source>to</source>
        <translation>an</translation>
    </message>
    <message>
        <source>+</source>
        <translation>+</translation>
    </message>
    <message>
        <source>mn</source>
        <translation>min</translation>
    </message>
    <message>
        <source>&amp;PPM</source>
        <translation>&amp;PPM</translation>
    </message>
    <message>
        <source>4&amp;mA</source>
        <translation>4m&amp;A</translation>
    </message>
    <message>
        <source>Telephone &amp;Number</source>
        <translation>Ruf&amp;nummer</translation>
    </message>
    <message>
        <source>Re&amp;dial</source>
        <translation>&amp;Wiederwahl</translation>
    </message>
    <message>
        <source>Redial &amp;Interval</source>
        <translation>Wahl&amp;abstand</translation>
    </message>
    <message>
        <source>Transmit on State Change</source>
        <translation>Senden bei Zustandsänderung</translation>
    </message>
    <message>
        <source>State Change Threshold in percent</source>
        <translation>Schwelle der Zustandsänderung in Prozent</translation>
    </message>
    <message>
        <source>Connections list</source>
        <translation>Verbindungsliste</translation>
    </message>
    <message>
        <source>Primary Routing Table</source>
        <translation>Primäre Routingtabelle</translation>
    </message>
    <message>
        <source>Secondary Routing Table</source>
        <translation>Sekundäre Routingtabelle</translation>
    </message>
    <message>
        <source>Repeater Node Number</source>
        <translation>Nummer des Repeater-Knotens</translation>
    </message>
    <message>
        <source>Alerts list</source>
        <translation>Alarmliste</translation>
    </message>
    <message>
        <source>Alert on an Input or an Output</source>
        <translation>Alarm für einen Eingang oder Ausgang</translation>
    </message>
    <message>
        <source>Alert Endpoint</source>
        <translation>Endpunkt des Alarms</translation>
    </message>
    <message>
        <source>Alert Condition</source>
        <translation>Alarmbedingung</translation>
    </message>
    <message>
        <source>Alert Limit</source>
        <translation>Grenzwert des Alarms</translation>
    </message>
    <message>
        <source>Alert Unit</source>
        <translation>Einheit des Alarms</translation>
    </message>
    <message>
        <source>Hysteresis</source>
        <translation>Hysterese</translation>
    </message>
    <message>
        <source>SMS Message Text</source>
        <translation>SMS-Text</translation>
    </message>
    <message>
        <source>SMS Telephone Number</source>
        <translation>SMS-Rufnummer</translation>
    </message>
    <message>
        <source>Previous Message|Next Message</source>
        <translation>Vorige Meldung|Nächste Meldung</translation>
    </message>
    <message>
        <source>Previous SMS Telephone Number|Next SMS Telephone Number</source>
        <translation>Vorige SMS-Rufnummer|Nächste SMS-Rufnummer</translation>
    </message>
    <message>
        <source>Primary or Secondary Connection</source>
        <translation>Primäre oder sekundäre Verbindung</translation>
    </message>
    <message>
        <source>Local Input or Output</source>
        <translation>Lokaler Eingang oder Ausgang</translation>
    </message>
    <message>
        <source>Local Endpoint</source>
        <translation>Lokaler Endpunkt</translation>
    </message>
    <message>
        <source>Remote Endpoint</source>
        <translation>Entfernter Endpunkt</translation>
    </message>
    <message>
        <source>Add Dialup Connection</source>
        <translation>Wählverbindung hinzufügen</translation>
    </message>
    <message>
        <source>Transmit on Interval</source>
        <translation>Senden im Intervall</translation>
    </message>
    <message>
        <source>Transmission Interval</source>
        <translation>Übertragungsintervall</translation>
    </message>
    <message>
        <source>Dialup Connections list</source>
        <translation>Liste der Wählverbindungen</translation>
    </message>
    <message>
        <source>Previous Telephone Number|Next Telephone Number</source>
        <translation>Vorige Rufnummer|Nächste Rufnummer</translation>
    </message>
    <message>
        <source>Pages</source>
        <translation>Seiten</translation>
    </message>
    <message>
        <source>&amp;Leased Line</source>
        <translation>Stan&amp;dleitung</translation>
    </message>
    <message>
        <source>Error Adding Alert</source>
        <translation>Fehler beim Hinzufügen des Alarms</translation>
    </message>
    <message>
        <source>ON</source>
        <translation>EIN</translation>
    </message>
    <message>
        <source>OFF</source>
        <translation>AUS</translation>
    </message>
    <message>
        <source>to node</source>
        <translation>an Knoten</translation>
    </message>
    <message>
        <source>on interval</source>
        <translation>im Intervall</translation>
    </message>
    <message>
        <source>on state change</source>
        <translation>bei Zustandsänderung</translation>
    </message>
    <message>
        <source>on state change, not detected in low-power operation</source>
        <translation>bei Zustandsänderung, im Stromsparbetrieb nicht erkannt</translation>
    </message>
    <message>
        <source>via repeater node</source>
        <translation>über Repeater-Knoten</translation>
    </message>
    <message>
        <source>via the leased line</source>
        <translation>über die Standleitung</translation>
    </message>
    <message>
        <source>via telephone number</source>
        <translation>über Rufnummer</translation>
    </message>
    <message>
        <source>input</source>
        <translation>Eingang</translation>
    </message>
    <message>
        <source>output</source>
        <translation>Ausgang</translation>
    </message>
    <message>
        <source>reset at</source>
        <translation>rücksetzen bei</translation>
    </message>
    <message>
        <source>over the leased line</source>
        <translation>über die Standleitung</translation>
    </message>
    <message>
        <source>telephone number</source>
        <translation>Rufnummer</translation>
    </message>
    <message>
        <source>every</source>
        <translation>alle</translation>
    </message>
    <message>
        <source>on change by</source>
        <translation>bei Änderung um</translation>
    </message>
</context>
<context>
    <name>olk::app::BlankDialog</name>
    <message>
        <source>No configuration is open</source>
        <translation>Keine Konfiguration geöffnet</translation>
    </message>
    <message>
        <source>Open a configuration file, receive one from the node, or drop a file here</source>
        <translation>Öffnen Sie eine Konfigurationsdatei, empfangen Sie die Konfiguration vom Knoten oder ziehen Sie eine Datei hierher</translation>
    </message>
</context>
<context>
    <name>olk::app::Caption</name>
    <message>
        <source>&lt;Untitled&gt;</source>
        <translation>&lt;Unbenannt&gt;</translation>
    </message>
</context>
<context>
    <name>olk::app::DifferencesDialog</name>
    <message>
        <source>Differences</source>
        <translation>Unterschiede</translation>
    </message>
    <message>
        <source>Field</source>
        <translation>Feld</translation>
    </message>
</context>
<context>
    <name>olk::app::NMFrame</name>
    <message>
        <source>&amp;Node Configuration</source>
        <translation>&amp;Knotenkonfiguration</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Neu</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>Ö&amp;ffnen</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>S&amp;chließen</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>Save &amp;As</source>
        <translation>Speichern &amp;unter</translation>
    </message>
    <message>
        <source>Recei&amp;ve from Node</source>
        <translation>Vom Knoten &amp;empfangen</translation>
    </message>
    <message>
        <source>Se&amp;nd to Node</source>
        <translation>An Knoten sen&amp;den</translation>
    </message>
    <message>
        <source>&amp;Resume</source>
        <translation>&amp;Zurück zur Konfiguration</translation>
    </message>
    <message>
        <source>&amp;Verify</source>
        <translation>&amp;Prüfen</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Setup</source>
        <translation>&amp;Einstellungen</translation>
    </message>
    <message>
        <source>&amp;Port</source>
        <translation>&amp;Schnittstelle</translation>
    </message>
    <message>
        <source>Read &amp;Back after Send</source>
        <translation>Nach dem Senden &amp;zurücklesen</translation>
    </message>
    <message>
        <source>&amp;Monitor!</source>
        <translation>&amp;Monitor!</translation>
    </message>
    <message>
        <source>&amp;Test!</source>
        <translation>Funk&amp;test!</translation>
    </message>
    <message>
        <source>&amp;Engineering!</source>
        <translation>&amp;Service!</translation>
    </message>
    <message>
        <source>[None]</source>
        <translation>[Keine]</translation>
    </message>
    <message>
        <source>Join the ports&apos; group (usually dialout), then log in again</source>
        <translation>Treten Sie der Gruppe der Schnittstellen bei (meist dialout) und melden Sie sich neu an</translation>
    </message>
    <message>
        <source>Save Configuration before Exiting ?</source>
        <translation>Konfiguration vor dem Beenden speichern?</translation>
    </message>
    <message>
        <source>Continue Editing (Don&apos;t Exit)</source>
        <translation>Weiter bearbeiten (nicht beenden)</translation>
    </message>
    <message>
        <source>Error Opening File</source>
        <translation>Fehler beim Öffnen der Datei</translation>
    </message>
    <message>
        <source>Error during Save</source>
        <translation>Fehler beim Speichern</translation>
    </message>
    <message>
        <source>Receiving from Node</source>
        <translation>Empfangen vom Knoten</translation>
    </message>
    <message>
        <source>Sending to Node</source>
        <translation>Senden an Knoten</translation>
    </message>
    <message>
        <source>Unable to open serial port &apos;%1&apos; (it may be in use)
</source>
        <translation>Die serielle Schnittstelle &apos;%1&apos; kann nicht geöffnet werden (sie ist vielleicht belegt)
</translation>
    </message>
    <message>
        <source>Report</source>
        <translation>Bericht</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Save Configuration before creating a New one ?</source>
        <translation>Konfiguration speichern, bevor eine neue angelegt wird?</translation>
    </message>
    <message>
        <source>Continue Editing (Don&apos;t perform &quot;New&quot;)</source>
        <translation>Weiter bearbeiten (nicht &quot;Neu&quot; ausführen)</translation>
    </message>
    <message>
        <source>Save Configuration before Opening a new one ?</source>
        <translation>Konfiguration speichern, bevor eine andere geöffnet wird?</translation>
    </message>
    <message>
        <source>Continue Editing (Don&apos;t Open)</source>
        <translation>Weiter bearbeiten (nicht öffnen)</translation>
    </message>
    <message>
        <source>WARNING</source>
        <translation>WARNUNG</translation>
    </message>
    <message>
        <source>GetOpenFileName returned Error #%1</source>
        <translation>Der Dateidialog meldete Fehler Nr. %1</translation>
    </message>
    <message>
        <source>(Internal Error)</source>
        <translation>(Interner Fehler)</translation>
    </message>
    <message>
        <source>Unable to open this file</source>
        <translation>Diese Datei kann nicht geöffnet werden</translation>
    </message>
    <message>
        <source>Save Configuration before Re-opening another one ?</source>
        <translation>Konfiguration speichern, bevor eine andere wieder geöffnet wird?</translation>
    </message>
    <message>
        <source>Continue Editing (Don&apos;t Re-open)</source>
        <translation>Weiter bearbeiten (nicht wieder öffnen)</translation>
    </message>
    <message>
        <source>Error Opening Dropped File</source>
        <translation>Fehler beim Öffnen der abgelegten Datei</translation>
    </message>
    <message>
        <source>Save Configuration before Closing ?</source>
        <translation>Konfiguration vor dem Schließen speichern?</translation>
    </message>
    <message>
        <source>Continue Editing (Don&apos;t Close)</source>
        <translation>Weiter bearbeiten (nicht schließen)</translation>
    </message>
    <message>
        <source>Verify</source>
        <translation>Prüfen</translation>
    </message>
    <message>
        <source>Save Configuration before Receiving a new one from the Node ?</source>
        <translation>Konfiguration speichern, bevor eine neue vom Knoten empfangen wird?</translation>
    </message>
    <message>
        <source>Continue Editing (Don&apos;t Receive from Node)</source>
        <translation>Weiter bearbeiten (nicht vom Knoten empfangen)</translation>
    </message>
    <message>
        <source>Upload from Node</source>
        <translation>Empfangen vom Knoten</translation>
    </message>
    <message>
        <source>Unable to start uploading</source>
        <translation>Das Empfangen kann nicht gestartet werden</translation>
    </message>
    <message>
        <source>Unable to Start</source>
        <translation>Start nicht möglich</translation>
    </message>
    <message>
        <source>Send and Verify, step 1 of 2: sending to the node</source>
        <translation>Senden und Prüfen, Schritt 1 von 2: Senden an den Knoten</translation>
    </message>
    <message>
        <source>Sending to the node</source>
        <translation>Senden an den Knoten</translation>
    </message>
    <message>
        <source>Nothing has been received</source>
        <translation>Es wurde nichts empfangen</translation>
    </message>
    <message>
        <source>A Reception is already in progress</source>
        <translation>Es läuft bereits ein Empfang</translation>
    </message>
    <message>
        <source>Unknown Error</source>
        <translation>Unbekannter Fehler</translation>
    </message>
    <message>
        <source>Nothing was successfully sent</source>
        <translation>Es wurde nichts erfolgreich gesendet</translation>
    </message>
    <message>
        <source>A Sending to the Node is still in progress</source>
        <translation>Es läuft noch ein Senden an den Knoten</translation>
    </message>
    <message>
        <source>Error %1 on command-line file</source>
        <translation>Fehler %1 bei der Datei aus der Befehlszeile</translation>
    </message>
    <message>
        <source>Error Opening File given on Command Line</source>
        <translation>Fehler beim Öffnen der Datei aus der Befehlszeile</translation>
    </message>
    <message>
        <source>Send and Verify</source>
        <translation>Senden und Prüfen</translation>
    </message>
    <message>
        <source>Compare with Node</source>
        <translation>Mit Knoten vergleichen</translation>
    </message>
    <message>
        <source>1 field</source>
        <translation>1 Feld</translation>
    </message>
    <message>
        <source>%1 fields</source>
        <translation>%1 Feldern</translation>
    </message>
    <message>
        <source>Co&amp;mpare with Node</source>
        <translation>Mit Knoten &amp;vergleichen</translation>
    </message>
    <message>
        <source>Record Service V&amp;isit...</source>
        <translation>Serviceeinsatz prot&amp;okollieren...</translation>
    </message>
    <message>
        <source>The configuration was sent and committed, but reading it back could not start.</source>
        <translation>Die Konfiguration wurde gesendet und übernommen, aber das Zurücklesen konnte nicht starten.</translation>
    </message>
    <message>
        <source>Send and Verify, step 2 of 2: reading the configuration back</source>
        <translation>Senden und Prüfen, Schritt 2 von 2: Zurücklesen der Konfiguration</translation>
    </message>
    <message>
        <source>Compare with Node: receiving the node&apos;s configuration</source>
        <translation>Mit Knoten vergleichen: Empfangen der Konfiguration des Knotens</translation>
    </message>
    <message>
        <source>The configuration was sent and committed, but reading it back failed:
</source>
        <translation>Die Konfiguration wurde gesendet und übernommen, aber das Zurücklesen ist fehlgeschlagen:
</translation>
    </message>
    <message>
        <source>The node&apos;s configuration could not be received:
</source>
        <translation>Die Konfiguration des Knotens konnte nicht empfangen werden:
</translation>
    </message>
    <message>
        <source>Verified: the node holds the sent configuration.</source>
        <translation>Geprüft: Der Knoten enthält die gesendete Konfiguration.</translation>
    </message>
    <message>
        <source>The node&apos;s configuration differs from the one sent in %1:</source>
        <translation>Die Konfiguration des Knotens weicht in %1 von der gesendeten ab:</translation>
    </message>
    <message>
        <source>Sent</source>
        <translation>Gesendet</translation>
    </message>
    <message>
        <source>Node</source>
        <translation>Knoten</translation>
    </message>
    <message>
        <source>No difference: the node holds the configuration the editor holds.</source>
        <translation>Kein Unterschied: Der Knoten enthält dieselbe Konfiguration wie der Editor.</translation>
    </message>
    <message>
        <source>The node&apos;s configuration differs from the editor&apos;s in %1:</source>
        <translation>Die Konfiguration des Knotens weicht in %1 von der des Editors ab:</translation>
    </message>
    <message>
        <source>Editor</source>
        <translation>Editor</translation>
    </message>
    <message>
        <source>Stopped at once. </source>
        <translation>Sofort abgebrochen. </translation>
    </message>
    <message>
        <source>A configuration is being sent to the Node.

Stop sending and exit? Before the node&apos;s flash is written, sending stops at the next exchange and the node keeps its stored configuration; once the flash is being written, the commit is finished first. Closing again stops at once.</source>
        <translation>Eine Konfiguration wird an den Knoten gesendet.

Senden abbrechen und beenden? Bevor der Flash-Speicher des Knotens beschrieben wird, hält das Senden beim nächsten Austausch an und der Knoten behält seine gespeicherte Konfiguration; wird der Flash-Speicher bereits beschrieben, wird die Übernahme erst abgeschlossen. Erneutes Schließen bricht sofort ab.</translation>
    </message>
    <message>
        <source>A configuration is being received from the Node.

Stop receiving and exit? Closing again stops at once.</source>
        <translation>Eine Konfiguration wird vom Knoten empfangen.

Empfang abbrechen und beenden? Erneutes Schließen bricht sofort ab.</translation>
    </message>
    <message>
        <source>Record Service Visit</source>
        <translation>Serviceeinsatz protokollieren</translation>
    </message>
    <message>
        <source>Folder for the service visit records</source>
        <translation>Ordner für die Protokolle des Serviceeinsatzes</translation>
    </message>
    <message>
        <source>Service visit: receiving the node&apos;s configuration</source>
        <translation>Serviceeinsatz: Empfangen der Konfiguration des Knotens</translation>
    </message>
    <message>
        <source>The visit is recorded in
</source>
        <translation>Der Einsatz ist protokolliert in
</translation>
    </message>
    <message>
        <source>The visit is recorded, with failures, in
</source>
        <translation>Der Einsatz ist mit Fehlern protokolliert in
</translation>
    </message>
    <message>
        <source>Send Only &amp;Changes</source>
        <translation>Nur Ä&amp;nderungen senden</translation>
    </message>
    <message>
        <source>The serial port &apos;%1&apos; could not be opened: </source>
        <translation>Die serielle Schnittstelle &apos;%1&apos; konnte nicht geöffnet werden: </translation>
    </message>
    <message>
        <source>The configuration was sent but not committed to the node&apos;s flash (CommitToFlashOnDownload is 0), and reading it back could not start.</source>
        <translation>Die Konfiguration wurde gesendet, aber nicht in den Flash-Speicher des Knotens übernommen (CommitToFlashOnDownload ist 0), und das Zurücklesen konnte nicht beginnen.</translation>
    </message>
    <message>
        <source>The configuration was sent but not committed to the node&apos;s flash (CommitToFlashOnDownload is 0), and reading it back failed:
</source>
        <translation>Die Konfiguration wurde gesendet, aber nicht in den Flash-Speicher des Knotens übernommen (CommitToFlashOnDownload ist 0), und das Zurücklesen ist fehlgeschlagen:
</translation>
    </message>
    <message>
        <source>Network &amp;Picture...</source>
        <translation>Netz&amp;werkbild...</translation>
    </message>
</context>
<context>
    <name>olk::app::NetworkPictureDialog</name>
    <message>
        <source>The folder cannot be read.</source>
        <translation>Der Ordner kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>There are no configuration files (.olc) in the folder.</source>
        <translation>Im Ordner sind keine Konfigurationsdateien (.olc).</translation>
    </message>
    <message>
        <source>The picture could not be drawn: %1</source>
        <translation>Das Bild konnte nicht gezeichnet werden: %1</translation>
    </message>
    <message>
        <source>Network picture</source>
        <translation>Netzwerkbild</translation>
    </message>
    <message>
        <source>Findings</source>
        <translation>Befunde</translation>
    </message>
    <message>
        <source>Network Picture - %1</source>
        <translation>Netzwerkbild - %1</translation>
    </message>
    <message>
        <source>1 configuration</source>
        <translation>1 Konfiguration</translation>
    </message>
    <message>
        <source>%1 configurations</source>
        <translation>%1 Konfigurationen</translation>
    </message>
    <message>
        <source>1 finding</source>
        <translation>1 Befund</translation>
    </message>
    <message>
        <source>%1 findings</source>
        <translation>%1 Befunde</translation>
    </message>
    <message>
        <source>%1 in %2: no findings.</source>
        <translation>%1 in %2: keine Befunde.</translation>
    </message>
    <message>
        <source>%1 in %2: %3.</source>
        <translation>%1 in %2: %3.</translation>
    </message>
    <message>
        <source>No findings</source>
        <translation>Keine Befunde</translation>
    </message>
</context>
<context>
    <name>olk::app::OLKEDialog</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>olk::app::UnsavedFileDialog</name>
    <message>
        <source>Unsaved File</source>
        <translation>Nicht gespeicherte Datei</translation>
    </message>
    <message>
        <source>&amp;Yes - Save Configuration</source>
        <translation>&amp;Ja - Konfiguration speichern</translation>
    </message>
    <message>
        <source>&amp;No (Lose Changes)</source>
        <translation>&amp;Nein (Änderungen verwerfen)</translation>
    </message>
</context>
<context>
    <name>olk::diag::EngineeringDialog</name>
    <message>
        <source>&amp;Endpoint Control</source>
        <translation>E&amp;ndpunkt-Steuerung</translation>
    </message>
    <message>
        <source>&amp;Digital Output</source>
        <translation>&amp;Digitalausgang</translation>
    </message>
    <message>
        <source>O&amp;n</source>
        <translation>E&amp;in</translation>
    </message>
    <message>
        <source>O&amp;ff</source>
        <translation>A&amp;us</translation>
    </message>
    <message>
        <source>&amp;Pulse Output</source>
        <translation>Im&amp;pulsausgang</translation>
    </message>
    <message>
        <source>P&amp;ulses</source>
        <translation>Impu&amp;lse</translation>
    </message>
    <message>
        <source>Analog Output (&amp;Volts)</source>
        <translation>Analogausgang (&amp;Volt)</translation>
    </message>
    <message>
        <source>Set V&amp;olts</source>
        <translation>V&amp;olt setzen</translation>
    </message>
    <message>
        <source>Analog Output (&amp;mA)</source>
        <translation>Analogausgang (m&amp;A)</translation>
    </message>
    <message>
        <source>Set m&amp;A</source>
        <translation>mA set&amp;zen</translation>
    </message>
    <message>
        <source>&amp;Memory Interrogation</source>
        <translation>Speic&amp;herabfrage</translation>
    </message>
    <message>
        <source>Hex</source>
        <translation>Hex</translation>
    </message>
    <message>
        <source>Dec</source>
        <translation>Dez</translation>
    </message>
    <message>
        <source>CPU</source>
        <translation>CPU</translation>
    </message>
    <message>
        <source>EEPROM</source>
        <translation>EEPROM</translation>
    </message>
    <message>
        <source>Rea&amp;d</source>
        <translation>&amp;Lesen</translation>
    </message>
    <message>
        <source>Memory Address</source>
        <translation>Speicheradresse</translation>
    </message>
    <message>
        <source>Address in hexadecimal or decimal</source>
        <translation>Adresse hexadezimal oder dezimal</translation>
    </message>
    <message>
        <source>Memory</source>
        <translation>Speicher</translation>
    </message>
    <message>
        <source>Memory contents</source>
        <translation>Speicherinhalt</translation>
    </message>
    <message>
        <source>Alar&amp;m</source>
        <translation>Ala&amp;rm</translation>
    </message>
    <message>
        <source>Node values</source>
        <translation>Knotenwerte</translation>
    </message>
    <message>
        <source>C&amp;lear</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>Se&amp;t</source>
        <translation>Setze&amp;n</translation>
    </message>
    <message>
        <source>Diagnosti&amp;cs</source>
        <translation>Dia&amp;gnose</translation>
    </message>
    <message>
        <source>Node messages</source>
        <translation>Meldungen des Knotens</translation>
    </message>
    <message>
        <source>Deepe&amp;n</source>
        <translation>Vertie&amp;fen</translation>
    </message>
</context>
<context>
    <name>olk::diag::MonitorDialog</name>
    <message>
        <source>Modules Available</source>
        <translation>Verfügbare Module</translation>
    </message>
    <message>
        <source>&amp;Input</source>
        <translation>E&amp;ingang</translation>
    </message>
    <message>
        <source>&amp;Output</source>
        <translation>&amp;Ausgang</translation>
    </message>
    <message>
        <source>Show Analog Values as ...</source>
        <translation>Analogwerte anzeigen als ...</translation>
    </message>
    <message>
        <source>0..20mA</source>
        <translation>0..20mA</translation>
    </message>
    <message>
        <source>0..100% FSD</source>
        <translation>0..100% v. E.</translation>
    </message>
    <message>
        <source>Endpoint</source>
        <translation>Endpunkt</translation>
    </message>
    <message>
        <source>An input or output such as a2.1, or a run of digital channels</source>
        <translation>Ein Eingang oder Ausgang wie a2.1 oder eine Reihe digitaler Kanäle</translation>
    </message>
    <message>
        <source>Show Analog Values as</source>
        <translation>Analogwerte anzeigen als</translation>
    </message>
    <message>
        <source>Reading</source>
        <translation>Messwert</translation>
    </message>
</context>
<context>
    <name>olk::diag::SignalHistoryPlot</name>
    <message>
        <source>Received signal strength over the last %1 minutes</source>
        <translation>Empfangsfeldstärke der letzten %1 Minuten</translation>
    </message>
    <message>
        <source>now</source>
        <translation>jetzt</translation>
    </message>
    <message>
        <source>-%1 min</source>
        <translation>-%1 min</translation>
    </message>
</context>
<context>
    <name>olk::diag::TestDialog</name>
    <message>
        <source>%1 up</source>
        <translation>%1 höher</translation>
    </message>
    <message>
        <source>%1 down</source>
        <translation>%1 niedriger</translation>
    </message>
    <message>
        <source>Serial Number</source>
        <translation>Seriennummer</translation>
    </message>
    <message>
        <source>Channels</source>
        <translation>Kanäle</translation>
    </message>
    <message>
        <source>Channel Layout</source>
        <translation>Kanalraster</translation>
    </message>
    <message>
        <source>Node Firmware</source>
        <translation>Firmware des Knotens</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>Kanal</translation>
    </message>
    <message>
        <source>Frequency, MHz</source>
        <translation>Frequenz, MHz</translation>
    </message>
    <message>
        <source>Power, mW</source>
        <translation>Leistung, mW</translation>
    </message>
    <message>
        <source>PLL</source>
        <translation>PLL</translation>
    </message>
    <message>
        <source>Received Signal Strength (dBm)</source>
        <translation>Empfangsfeldstärke (dBm)</translation>
    </message>
    <message>
        <source>&amp;Local Carrier</source>
        <translation>&amp;Lokaler Träger</translation>
    </message>
    <message>
        <source>TX</source>
        <translation>TX</translation>
    </message>
    <message>
        <source>Power</source>
        <translation>Leistung</translation>
    </message>
    <message>
        <source>RX</source>
        <translation>RX</translation>
    </message>
    <message>
        <source>T&amp;X/RX</source>
        <translation>T&amp;X/RX</translation>
    </message>
    <message>
        <source>L&amp;ocal</source>
        <translation>L&amp;okal</translation>
    </message>
    <message>
        <source>&amp;Remote Carrier</source>
        <translation>Entfe&amp;rnter Träger</translation>
    </message>
    <message>
        <source>No&amp;de</source>
        <translation>K&amp;noten</translation>
    </message>
    <message>
        <source>C&amp;hannel</source>
        <translation>K&amp;anal</translation>
    </message>
    <message>
        <source>Po&amp;wer</source>
        <translation>Leist&amp;ung</translation>
    </message>
    <message>
        <source>Re&amp;quest</source>
        <translation>An&amp;fordern</translation>
    </message>
    <message>
        <source>Networ&amp;k</source>
        <translation>Netz&amp;werk</translation>
    </message>
    <message>
        <source>Signal Strength History</source>
        <translation>Verlauf der Feldstärke</translation>
    </message>
    <message>
        <source>Saved History</source>
        <translation>Gespeicherter Verlauf</translation>
    </message>
    <message>
        <source>Save History as &amp;CSV...</source>
        <translation>Verlauf als &amp;CSV speichern...</translation>
    </message>
    <message>
        <source>Save Signal Strength History</source>
        <translation>Verlauf der Feldstärke speichern</translation>
    </message>
    <message>
        <source>CSV files (*.csv);;All files (*)</source>
        <translation>CSV-Dateien (*.csv);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>%1: not a regular file; a history is saved only to a file</source>
        <translation>%1: keine gewöhnliche Datei; ein Verlauf wird nur in eine Datei gespeichert</translation>
    </message>
    <message>
        <source>Saved to %1</source>
        <translation>Gespeichert in %1</translation>
    </message>
</context>
<context>
    <name>olk::editor::DUCListBox</name>
    <message>
        <source>%1mn</source>
        <translation>%1 min</translation>
    </message>
    <message>
        <source>-- Invalid --</source>
        <translation>-- Ungültig --</translation>
    </message>
</context>
<context>
    <name>olk::editor::NodePanelDialog</name>
    <message>
        <source>The Transmit Interval and Alarm Delay may be entered as hours, minutes, and/or seconds. (Minimum Transmit Interval is 20 seconds. Alarm Delay must be minimum twice the Transmit Interval).

Examples of valid formats:
	40s
	2m
	1h10m


If no units are entered, i.e. h,m, or s, the entry is assumed to be in minutes.</source>
        <translation>Sendeintervall und Alarmverzögerung können in Stunden, Minuten und/oder Sekunden angegeben werden. (Das Sendeintervall beträgt mindestens 20 Sekunden. Die Alarmverzögerung muss mindestens das Doppelte des Sendeintervalls betragen.)

Beispiele für gültige Angaben:
	40s
	2m
	1h10m


Ohne Einheit (h, m oder s) gilt die Angabe in Minuten.</translation>
    </message>
    <message>
        <source>There are entries in the Routing Tables
and/or the Dialup Connection Table, that will
become invalid if Leased Line is selected.

Do you still want to select Leased Line operation,
and delete those entries ?</source>
        <translation>In den Routingtabellen und/oder der Tabelle der
Wählverbindungen gibt es Einträge, die ungültig werden,
wenn Standleitung gewählt wird.

Trotzdem Standleitungsbetrieb wählen
und diese Einträge löschen?</translation>
    </message>
    <message>
        <source>There are entries in the Routing Tables
and/or the Leased Line Connection Table, that will
become invalid if Dialup Modem is selected.

Do you still want to select Dialup Modem
operation, and delete those entries ?</source>
        <translation>In den Routingtabellen und/oder der Tabelle der
Standleitungsverbindungen gibt es Einträge, die ungültig werden,
wenn Wählmodem gewählt wird.

Trotzdem Wählmodembetrieb wählen
und diese Einträge löschen?</translation>
    </message>
    <message>
        <source>Leased Line</source>
        <translation>Standleitung</translation>
    </message>
    <message>
        <source>Dialup</source>
        <translation>Wählverbindung</translation>
    </message>
    <message>
        <source>Selecting Leased Line</source>
        <translation>Standleitung wählen</translation>
    </message>
    <message>
        <source>Selecting Dialup Modem</source>
        <translation>Wählmodem wählen</translation>
    </message>
</context>
<context>
    <name>olk::editor::WizardWindow</name>
    <message>
        <source>Wizard</source>
        <translation>Assistent</translation>
    </message>
    <message>
        <source>Correct the field</source>
        <translation>Feld korrigieren</translation>
    </message>
</context>
</TS>
