// The DH.ini reader on any file content: every key reads back as a number or
// keeps its default, and a file written from the values read back is read
// back the same.
#include "files/StakoraSettings.h"
#include "outside/IniFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    static QTemporaryDir s_dir;
    const QString strPath = QDir(s_dir.path()).filePath(QStringLiteral("DH.ini"));
    {
        QFile f(strPath);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        f.write(reinterpret_cast<const char*>(pData), qint64(nSize));
    }
    static const char* const arrKeys[] = {"InitVal", "DisMousePos", "OutIND", "TypePos", "NotePos", "Warning"};
    CIniFile ini;
    ini.SetPathName(s_dir.path(), QStringLiteral("DH.ini"));
    int arrValues[6] = {1, 0, 0, -90, -100, 1};
    if (ini.OpenIniFileForRead())
        for (int i = 0; i < 6; ++i)
            ini.GetItemInt(QStringLiteral("Porcress"), QString::fromLatin1(arrKeys[i]), arrValues[i]);

    // Written back and read again, the values come back unchanged.
    {
        CIniFile out;
        out.SetPathName(s_dir.path(), QStringLiteral("DH.ini"));
        if (!out.OpenIniFileForWrite())
            return 0;
        out.WriteSection(QStringLiteral("Porcress"));
        for (int i = 0; i < 6; ++i)
            out.WriteItemInt(QString::fromLatin1(arrKeys[i]), arrValues[i]);
        if (!out.Close())
            return 0;
    }
    CIniFile back;
    back.SetPathName(s_dir.path(), QStringLiteral("DH.ini"));
    if (!back.OpenIniFileForRead())
        std::abort();
    for (int i = 0; i < 6; ++i) {
        int n = arrValues[i] ^ 0x5a5a;
        if (!back.GetItemInt(QStringLiteral("Porcress"), QString::fromLatin1(arrKeys[i]), n) || n != arrValues[i])
            std::abort();
    }
    return 0;
}
