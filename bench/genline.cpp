// stakora-genline: writes a synthetic survey point file of a transmission
// line with every kind of point: angle stakes, straight-line stakes, detail
// points, orientation points, power and communication lines, roads, ditches,
// ponds, scarps, single-point features and houses.
//
//   stakora-genline N OUT.dat [--seed S] [--encoding gb18030|utf-8] [--eol crlf|lf]
#include "files/PointFile.h"
#include "outside/TextCodec.h"

#include <QCoreApplication>
#include <QStringList>

#include <cmath>
#include <cstdio>
#include <random>

namespace {

// Stake names of at most four characters: a letter and three digits.
QString StakeName(int i)
{
    // 999 numbers per letter over 26 letters: i = 1000 gives letter index 1 and number 2, so
    // "B002". From i = 25974 on, the names repeat.
    const int nLetter = (i / 999) % 26;
    const int nNumber = i % 999 + 1;
    return QString(QChar(u'A' + nLetter)) + QString::asprintf("%03d", nNumber);
}

class CLineGenerator
{
public:
    // The 64-bit generator is seeded with nSeed, so the same seed and count write the same file.
    CLineGenerator(long long nPoints, unsigned nSeed)
        : m_nTarget(nPoints), m_rng(nSeed)
    {
    }

    CXYHPTArray Generate()
    {
        CXYHPTArray arr;
        arr.reserve(m_nTarget);
        double x = 3400000.0, y = 500000.0, h = 120.0;
        // The azimuth is in radians, since it goes straight into cos and sin.
        double dAz = 0.6;
        int nStake = 0;
        while (arr.size() < m_nTarget) {
            // Each pass adds one stake and the points of its span. A span is 250 to 450 long, the
            // azimuth turns by at most 0.25 per stake, and the height moves by at most 15 but
            // never below 5.
            const double dSpan = Uniform(250, 450);
            const double dNextAz = dAz + Uniform(-0.25, 0.25);
            const double x2 = x + dSpan * std::cos(dNextAz);
            const double y2 = y + dSpan * std::sin(dNextAz);
            const double h2 = std::max(5.0, h + Uniform(-15, 15));
            const QString strStake = StakeName(nStake);
            const QString strNext = StakeName(nStake + 1);
            // The stake comes before its span, so points stay in mileage order.
            Add(arr, x, y, h, strStake);
            Span(arr, strStake, strNext, x, y, h, x2, y2, h2);
            x = x2;
            y = y2;
            h = h2;
            dAz = dNextAz;
            ++nStake;
        }
        // Multi-point features in Span can add a few records past the target, so the array is cut
        // back to exactly N. It cannot be shorter here, because the loop ends only once N is
        // reached.
        arr.resize(m_nTarget);
        // The line ends on a stake.
        if (!arr.isEmpty()) {
            // The last record is overwritten with the name and position of the stake after the
            // last span. The isEmpty check covers N = 0, or a count that does not parse.
            arr.last().name = StakeName(nStake);
            arr.last().X = x;
            arr.last().Y = y;
            arr.last().H = h;
        }
        return arr;
    }

private:
    // A new distribution is built on each call. Uniform draws from [a, b); Pick includes both
    // ends.
    double Uniform(double a, double b) { return std::uniform_real_distribution<double>(a, b)(m_rng); }
    int Pick(int a, int b) { return std::uniform_int_distribution<int>(a, b)(m_rng); }

    void Add(CXYHPTArray& arr, double x, double y, double h, const QString& strName)
    {
        XYHPT pt;
        // Coordinates are rounded to three decimals: 3400123.45678 becomes 3400123.457.
        pt.X = std::round(x * 1000) / 1000;
        pt.Y = std::round(y * 1000) / 1000;
        pt.H = std::round(h * 1000) / 1000;
        pt.name = strName;
        arr.append(pt);
    }

    // Points of one span, in mileage order along it.
    void Span(CXYHPTArray& arr, const QString& strStake, const QString& strNext, double x1, double y1,
              double h1, double x2, double y2, double h2)
    {
        const double dLen = std::hypot(x2 - x1, y2 - y1);
        // (ux, uy) is the unit vector along the span, and (-uy, ux) is its left normal. With ux =
        // 1 and uy = 0, At(5, 2) gives x1 + 5 and y1 + 2.
        const double ux = (x2 - x1) / dLen, uy = (y2 - y1) / dLen;
        int nFeature = 0;
        double s = Uniform(10, 25);
        auto At = [&](double along, double side, double& x, double& y, double& h) {
            x = x1 + ux * along - uy * side;
            y = y1 + uy * along + ux * side;
            // Height is interpolated linearly between the two stakes, plus noise of up to 2 either
            // way.
            h = h1 + (h2 - h1) * along / dLen + Uniform(-2, 2);
        };
        // The first point is 10 to 25 past the stake. Points stop 10 before the next stake, or
        // once the target count is reached.
        while (s < dLen - 10 && arr.size() < m_nTarget) {
            double x, y, h;
            // Kinds 0 to 7 and 18 to 19 (half of the draws) give detail points. Kinds 16 and 17
            // fall through to the house branch.
            const int nKind = Pick(0, 19);
            // Every draw uses up the next feature number, including detail points, whose names
            // carry the same number.
            const QString strFeature = strStake + QString::asprintf("-%03d", ++nFeature);
            if (nKind < 8 || nKind >= 18) {
                // Detail point of the ground profile.
                At(s, Uniform(-0.8, 0.8), x, y, h);
                Add(arr, x, y, h, strStake + u'_' + strNext + QString::asprintf("-%03d", nFeature));
            } else if (nKind == 8) {
                At(s, 0, x, y, h);
                Add(arr, x, y, h, strStake + QString::asprintf("-z%03d", nFeature));
            } else if (nKind == 9) {
                // A power or communication line crossing the span: one point
                // where it crosses, with the height of its wires.
                static const int arrCodes[] = {38, 20, 11, 22, 50, 10, 12, 35, 66, 54, 33, 13, 14, 15, 16,
                                               45, 46, 47, 49, 55, 56, 57, 58, 59, 85, 86, 87, 60, 89};
                // Pick(0, 28) covers all 29 entries of the table.
                const int nCode = arrCodes[Pick(0, 28)];
                At(s, Uniform(-0.5, 0.5), x, y, h);
                Add(arr, x, y, h, strFeature + QString::asprintf("v%dh%d", nCode, Pick(6, 30)));
            } else if (nKind == 10) {
                // These are two points of the same feature, ending in 1 and 2: one at side -4, the
                // other 6 further along at side +4.
                const char chRoad = "lkhpr"[Pick(0, 4)];
                At(s, -4, x, y, h);
                Add(arr, x, y, h, strFeature + QChar::fromLatin1(chRoad) + u'1');
                At(s + 6, 4, x, y, h);
                Add(arr, x, y, h, strFeature + QChar::fromLatin1(chRoad) + u'2');
                // s moves past the extra points so the next feature starts after them; the 4 to 14
                // gap below is added on top.
                s += 6;
            } else if (nKind == 11) {
                At(s, Uniform(-10, 10), x, y, h);
                Add(arr, x, y, h, strFeature + QString::asprintf("lw%d", Pick(3, 12)));
            } else if (nKind == 12) {
                At(s, -2, x, y, h);
                // Both points are set 1.5 below the ground height at their position.
                Add(arr, x, y, h - 1.5, strFeature + QStringLiteral("g1"));
                At(s + 3, 2, x, y, h);
                Add(arr, x, y, h - 1.5, strFeature + QStringLiteral("g2"));
                s += 3;
            } else if (nKind == 13) {
                const int n = Pick(3, 6);
                for (int k = 1; k <= n; ++k) {
                    At(s + k * 3, Uniform(-20, 20), x, y, h);
                    Add(arr, x, y, h - 0.5, strFeature + QString::asprintf("t%d", k));
                }
                // For n = 4 the points lie 3, 6, 9 and 12 past s, and s moves 12.
                s += n * 3;
            } else if (nKind == 14) {
                const int n = Pick(2, 4);
                for (int k = 1; k <= n; ++k) {
                    At(s + k * 2, Uniform(-15, 15), x, y, h);
                    Add(arr, x, y, h - 2, strFeature + QString::asprintf("a%d", k));
                }
                s += n * 2;
            } else if (nKind == 15) {
                At(s, Uniform(-20, 20), x, y, h);
                Add(arr, x, y, h, strFeature + QStringLiteral("m1"));
            } else {
                // A house of two or three corners, sometimes with an
                // orientation point on the line.
                const int nRoof = Pick(0, 3) == 0 ? 50 : Pick(0, 1);
                const double dSide = Uniform(-40, 40);
                At(s, dSide, x, y, h);
                Add(arr, x, y, h, strFeature + QString::asprintf("f1w%dh%dt%d", Pick(6, 15), Pick(3, 9), nRoof));
                At(s + 8, dSide, x, y, h);
                Add(arr, x, y, h, strFeature + QStringLiteral("f2"));
                if (Pick(0, 1)) {
                    At(s + 8, dSide + 6, x, y, h);
                    Add(arr, x, y, h, strFeature + QStringLiteral("f3"));
                }
                // One house in three gets a point at side 0, halfway along the house, named like a
                // detail point with the house's feature number.
                if (Pick(0, 2) == 0) {
                    At(s + 4, 0, x, y, h);
                    Add(arr, x, y, h, strStake + u'_' + strNext + QString::asprintf("-%03d", nFeature));
                }
                s += 8;
            }
            s += Uniform(4, 14);
        }
    }

    long long m_nTarget;
    std::mt19937_64 m_rng;
};

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments();
    args.removeFirst();
    unsigned nSeed = 1;
    CTextFormat format;
    QStringList arrPos;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        // An option takes the next argument as its value. An option given last, with no value, is
        // kept as a positional argument. A seed that does not parse becomes 0.
        if (a == QLatin1String("--seed") && i + 1 < args.size())
            nSeed = args[++i].toUInt();
        else if (a == QLatin1String("--encoding") && i + 1 < args.size()) {
            // An unknown encoding or line-end name ends the program with exit code 2 and no
            // message.
            if (!EncodingFromName(args[++i], format.encoding))
                return 2;
        } else if (a == QLatin1String("--eol") && i + 1 < args.size()) {
            if (!LineEndFromName(args[++i], format.lineEnd))
                return 2;
        } else
            arrPos << a;
    }
    // Exactly two positional arguments are needed: the point count, then the output path.
    if (arrPos.size() != 2) {
        std::fputs("usage: stakora-genline N OUT.dat [--seed S] [--encoding NAME] [--eol crlf|lf]\n", stderr);
        return 2;
    }
    // A count that does not parse becomes 0, and Generate then returns an empty array.
    const long long n = arrPos[0].toLongLong();
    CLineGenerator gen(n, nSeed);
    QString strError;
    if (!WritePointFile(arrPos[1], gen.Generate(), format, &strError)) {
        std::fprintf(stderr, "stakora-genline: %s\n", strError.toUtf8().constData());
        return 1;
    }
    return 0;
}
