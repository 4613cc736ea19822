// The six settings of the program, kept in DH.ini in section "Porcress",
// and the start-stake trimming of the settings command.
//
// Where DH.ini lives: beside the executable. When that folder cannot be
// written (a system-wide install), the file lives in the user's configuration
// folder instead, so changes are never silently lost:
// - reading: a writable program folder gives its own DH.ini, else the
//   configuration folder's; a program folder that cannot be written gives the
//   configuration folder's DH.ini, else its own (defaults shipped beside a
//   read-only install);
// - writing: DH.ini beside the executable; when that cannot be written, the
//   configuration folder's DH.ini (the folder is created when missing).
#pragma once

#include <QString>

class CDaoHengData;

struct CStakoraSettings
{
    int nInitVal = 1;       // InitVal: first record number of the DaoHeng export
    int bDisMousePos = 0;   // DisMousePos: the graph shows the mouse position
    int bOutIND = 0;        // OutIND: write the .ind label file with the export
    int nTypePos = -90;     // TypePos: label row of the type labels
    int nNotePos = -100;    // NotePos: label row of the note labels
    int bWarning = 1;       // Warning: show the point-name check messages
    // HeightFlag: metres by which a detail point or crossing may differ from
    // the ground of its neighbours before the profile flags it. Written to
    // DH.ini only when it is not the default, so the six items stay as they were.
    int nHeightFlag = 30;

    // Reads DH.ini. Keys that are missing or not whole numbers keep their
    // values; without a file every value stays. Returns the path read, empty
    // when no file could be read.
    QString LoadSettings(const QString& strExeDir, const QString& strConfigDir);
    QString LoadSettings() { return LoadSettings(SettingsExeDir(), SettingsConfigDir()); }
    // Writes the section "Porcress" with the six items, in the order
    // InitVal, DisMousePos, OutIND, TypePos, NotePos, Warning; the file then
    // holds only this section. Returns the path written, empty when neither
    // folder could be written.
    QString SaveSettings(const QString& strExeDir, const QString& strConfigDir) const;
    QString SaveSettings() const { return SaveSettings(SettingsExeDir(), SettingsConfigDir()); }

    static QString SettingsExeDir();     // the folder of the running program
    static QString SettingsConfigDir();  // the user's configuration folder of the program
};

// True when a file can be created in the folder.
bool IsFolderWritable(const QString& strDir);

// The folder whose DH.ini is read, by the rule above; empty when neither
// folder holds one.
QString ChooseSettingsFolder(const QString& strExeDir, bool bExeWritable, const QString& strConfigDir);

// Start stake of the settings command: with nStart neither 0 nor -1 and
// inside the stake array, the first nStart stakes of the component are
// removed, and every point before the first point named exactly like the
// chosen stake (all points when none is). Records and list are not touched;
// the next load or save rebuilds the component's arrays.
void TrimToStartStake(CDaoHengData& graph, int nStart);
