// Replays fuzz inputs without libFuzzer: every file named on the command
// line, or every file in a named folder, goes through the fuzz target once.
// The tests run the kept corpus this way in every build.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <cstdint>
#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize);

int main(int argc, char* argv[])
{
    int nFiles = 0;
    for (int i = 1; i < argc; ++i) {
        const QString strArg = QString::fromLocal8Bit(argv[i]);
        QStringList arrFiles;
        if (QFileInfo(strArg).isDir()) {
            QDirIterator it(strArg, QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext())
                arrFiles << it.next();
            arrFiles.sort();
        } else {
            arrFiles << strArg;
        }
        for (const QString& strFile : std::as_const(arrFiles)) {
            QFile f(strFile);
            if (!f.open(QIODevice::ReadOnly)) {
                std::fprintf(stderr, "cannot read %s\n", qPrintable(strFile));
                return 1;
            }
            const QByteArray bytes = f.readAll();
            LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()));
            ++nFiles;
        }
    }
    std::printf("%d inputs replayed\n", nFiles);
    return nFiles > 0 ? 0 : 1;
}
