/*
 * Collects a loaded document's check messages and writes them out as one JSON object.
 * CMessageCollector gathers the messages from the document's messageReported signal, in the order
 * they arrive. WriteCheckJson then writes the summary figures, the counts per kind and each
 * message, with JsonString quoting every text value.
 */
#include "cli/CheckJson.h"

#include "files/StakoraDoc.h"
#include "model/NumberText.h"

#include <map>
#include <string>

// The lambda captures this. The destructor drops the connection so that no later message reaches a
// destroyed collector, and copying is deleted for the same reason.
CMessageCollector::CMessageCollector(CStakoraDoc& doc)
{
    m_connection = QObject::connect(&doc, &CStakoraDoc::messageReported,
                                    [this](const CCheckMessage& msg) { m_arrMessages.push_back(msg); });
}

CMessageCollector::~CMessageCollector()
{
    QObject::disconnect(m_connection);
}

QByteArray JsonString(const QString& str)
{
    const QByteArray utf8 = str.toUtf8();
    QByteArray out;
    out.reserve(utf8.size() + 2);
    out += '"';
    for (char ch : utf8) {
        const unsigned char c = static_cast<unsigned char>(ch);
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20 || c == 0x7F) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                out += buf;
            } else {
                out += ch;
            }
        }
    }
    out += '"';
    return out;
}

void WriteCheckJson(std::FILE* pOut, const QString& strFile, CStakoraDoc& doc,
                    const std::vector<CCheckMessage>& arrMessages)
{
    // A std::map keeps the counts object ordered by the kind's numeric value.
    std::map<int, qsizetype> counts;
    for (const CCheckMessage& msg : arrMessages)
        ++counts[int(msg.nKind)];

    std::string out;
    // The text is built in a buffer of about 1 MiB and written out each time it reaches that size,
    // so a large message list is never held in memory whole.
    out.reserve(1 << 20);
    const auto flush = [&]() {
        std::fwrite(out.data(), 1, out.size(), pOut);
        out.clear();
    };
    out += "{\n  \"file\": ";
    out += JsonString(strFile).toStdString();
    out += ",\n  \"points\": " + std::to_string(doc.Points().size());
    out += ",\n  \"stakes\": " + std::to_string(doc.Stakes().size());
    out += ",\n  \"stakeLine\": " + FormatFixed(doc.StakeLineLength(), 3).toStdString();
    out += ",\n  \"messageCount\": " + std::to_string(arrMessages.size());
    out += ",\n  \"counts\": {";
    bool bFirst = true;
    for (const auto& [nKind, nCount] : counts) {
        out += bFirst ? "" : ", ";
        bFirst = false;
        out += '"';
        out += CheckKindKey(ECheckKind(nKind));
        out += "\": " + std::to_string(nCount);
    }
    out += "},\n  \"messages\": [";
    for (size_t i = 0; i < arrMessages.size(); ++i) {
        const CCheckMessage& msg = arrMessages[i];
        out += i ? ",\n    {" : "\n    {";
        out += "\"kind\": \"";
        out += CheckKindKey(msg.nKind);
        out += "\", \"row\": ";
        out += msg.nRow >= 0 ? std::to_string(msg.nRow) : std::string("null");
        out += ", \"line\": ";
        out += msg.nLine > 0 ? std::to_string(msg.nLine) : std::string("null");
        out += ", \"name\": ";
        out += JsonString(msg.strName).toStdString();
        out += ", \"text\": ";
        out += JsonString(msg.strText).toStdString();
        out += '}';
        if (out.size() >= (1 << 20))
            flush();
    }
    // An empty message list closes as [] on the same line.
    out += arrMessages.empty() ? "]\n}\n" : "\n  ]\n}\n";
    flush();
    std::fflush(pOut);
}
