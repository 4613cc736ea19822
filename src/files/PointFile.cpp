#include "files/PointFile.h"

#include "model/NumberText.h"
#include "outside/StdioFileEx.h"

void AppendPointLine(QString& str, const XYHPT& pt)
{
    AppendFixed(str, pt.X, 3);
    str += u',';
    AppendFixed(str, pt.Y, 3);
    str += u',';
    AppendFixed(str, pt.H, 3);
    str += u',';
    str += pt.name;
    str += u'\n';
}

void WritePointLines(CStdioFileEx& file, const CXYHPTArray& arrPoints)
{
    QString strChunk;
    strChunk.reserve(1 << 16);
    for (const XYHPT& pt : arrPoints) {
        AppendPointLine(strChunk, pt);
        if (strChunk.size() >= (1 << 16) - 256) {
            file.WriteString(strChunk);
            strChunk.clear();
        }
    }
    if (!strChunk.isEmpty())
        file.WriteString(strChunk);
}

bool WritePointFile(const QString& strPath, const CXYHPTArray& arrPoints, const CTextFormat& format,
                    QString* pError)
{
    CStdioFileEx file;
    if (!file.Open(strPath, format)) {
        if (pError)
            *pError = file.ErrorString();
        return false;
    }
    WritePointLines(file, arrPoints);
    if (!file.Close()) {
        if (pError)
            *pError = file.ErrorString();
        return false;
    }
    return true;
}
