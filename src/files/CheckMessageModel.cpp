/*
 * Presents check messages as a four-column Qt table model with an optional filter on the message
 * kind, and copies or saves them as text. SetMessages takes the messages, counts them per kind and
 * rebuilds the filter, while SetKindFilter changes only the filter. Under a kind filter,
 * m_arrShown maps view rows to message indexes in ascending order, and MessageAt and RowOf convert
 * between the two. CellText gives each column's text and is shared by data, CopyText and WriteCsv.
 */
#include "files/CheckMessageModel.h"

#include "outside/StdioFileEx.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

QString Translate(const char* psz)
{
    return QCoreApplication::translate("CCheckMessageModel", psz);
}

// A cell for the clipboard (separator tab) or a CSV file (comma): in quotes,
// its quotes doubled, when it holds the separator, a quote or a line break.
void AppendField(QString& strOut, const QString& strCell, QChar chSeparator)
{
    // Quotes only when needed: with a comma separator, a"b becomes "a""b", while ab is written as
    // it is.
    if (!strCell.contains(chSeparator) && !strCell.contains(u'"') && !strCell.contains(u'\n')
        && !strCell.contains(u'\r')) {
        strOut += strCell;
        return;
    }
    strOut += u'"';
    for (QChar c : strCell) {
        if (c == u'"')
            strOut += u'"';
        strOut += c;
    }
    strOut += u'"';
}

} // namespace

CCheckMessageModel::CCheckMessageModel(QObject* pParent)
    : QAbstractTableModel(pParent)
{
}

const QStringList& CCheckMessageModel::ColumnTitles()
{
    // Built on the first call and kept, so the titles are translated once.
    static const QStringList s_titles = {
        Translate(QT_TRANSLATE_NOOP("CCheckMessageModel", "序号")),
        Translate(QT_TRANSLATE_NOOP("CCheckMessageModel", "点名")),
        Translate(QT_TRANSLATE_NOOP("CCheckMessageModel", "类别")),
        Translate(QT_TRANSLATE_NOOP("CCheckMessageModel", "说明")),
    };
    return s_titles;
}

void CCheckMessageModel::SetMessages(std::vector<CCheckMessage>&& arrMessages)
{
    beginResetModel();
    m_arrMessages = std::move(arrMessages);
    ++m_nGeneration;
    // One counter slot for each kind value from 0 to 255, indexed by nKind.
    m_arrCounts.assign(256, 0);
    for (const CCheckMessage& msg : m_arrMessages)
        ++m_arrCounts[size_t(msg.nKind)];
    // A filter on a kind that is absent from the new messages would show an empty list, so the
    // filter falls back to all kinds.
    if (m_nKindFilter != ALL_KINDS && m_arrCounts[size_t(m_nKindFilter)] == 0)
        m_nKindFilter = ALL_KINDS;
    BuildFilter();
    endResetModel();
}

qsizetype CCheckMessageModel::CountOf(ECheckKind nKind) const
{
    return size_t(nKind) < m_arrCounts.size() ? m_arrCounts[size_t(nKind)] : 0;
}

std::vector<ECheckKind> CCheckMessageModel::Kinds() const
{
    std::vector<ECheckKind> arrKinds;
    for (size_t k = 0; k < m_arrCounts.size(); ++k)
        if (m_arrCounts[k])
            arrKinds.push_back(ECheckKind(k));
    return arrKinds;
}

void CCheckMessageModel::SetKindFilter(int nKind)
{
    // Values outside 0 to 255 mean all kinds; an unchanged filter returns without resetting the
    // view.
    if (nKind < 0 || nKind > 255)
        nKind = ALL_KINDS;
    if (nKind == m_nKindFilter)
        return;
    beginResetModel();
    m_nKindFilter = nKind;
    BuildFilter();
    endResetModel();
}

void CCheckMessageModel::BuildFilter()
{
    m_arrShown.clear();
    m_arrShown.shrink_to_fit();
    // With all kinds, m_arrShown stays empty and each row is its own message index.
    if (m_nKindFilter == ALL_KINDS)
        return;
    m_arrShown.reserve(size_t(CountOf(ECheckKind(m_nKindFilter))));
    // Indexes are pushed in ascending order, and RowOf's binary search depends on that.
    for (size_t i = 0; i < m_arrMessages.size(); ++i)
        if (int(m_arrMessages[i].nKind) == m_nKindFilter)
            m_arrShown.push_back(int(i));
}

int CCheckMessageModel::MessageAt(int nRow) const
{
    if (nRow < 0 || nRow >= rowCount())
        return -1;
    return m_nKindFilter == ALL_KINDS ? nRow : m_arrShown[size_t(nRow)];
}

int CCheckMessageModel::RowOf(int nMessage) const
{
    if (nMessage < 0 || size_t(nMessage) >= m_arrMessages.size())
        return -1;
    if (m_nKindFilter == ALL_KINDS)
        return nMessage;
    const auto it = std::lower_bound(m_arrShown.begin(), m_arrShown.end(), nMessage);
    // A message that is filtered out gives -1: with m_arrShown {2, 5, 9}, message 5 is row 1 and
    // message 6 gives -1.
    return it != m_arrShown.end() && *it == nMessage ? int(it - m_arrShown.begin()) : -1;
}

QString CCheckMessageModel::CellText(const CCheckMessage& msg, int nCol)
{
    switch (nCol) {
    case CHECK_COL_ROW:
        // The row column holds the record row when there is one, otherwise the file line as 第n行,
        // otherwise nothing.
        if (msg.nRow >= 0)
            return QString::number(msg.nRow);
        if (msg.nLine > 0)
            return Translate(QT_TRANSLATE_NOOP("CCheckMessageModel", "第%1行")).arg(msg.nLine);
        return QString();
    case CHECK_COL_NAME: return msg.strName;
    case CHECK_COL_KIND: return CheckKindTitle(msg.nKind);
    case CHECK_COL_TEXT: return msg.strText;
    default: return QString();
    }
}

QString CCheckMessageModel::CopyText(const std::vector<int>& arrMessages) const
{
    QString str;
    for (int i : arrMessages) {
        // Indexes out of range are skipped; each remaining message becomes one tab-separated line.
        if (i < 0 || size_t(i) >= m_arrMessages.size())
            continue;
        for (int c = 0; c < CHECK_COLUMN_COUNT; ++c) {
            if (c)
                str += u'\t';
            AppendField(str, CellText(m_arrMessages[size_t(i)], c), u'\t');
        }
        str += u'\n';
    }
    return str;
}

bool CCheckMessageModel::WriteCsv(const QString& strPath, QString* pError) const
{
    CStdioFileEx file;
    // The file is UTF-8 with a byte order mark and CR LF line ends, and every message is written
    // whatever the filter.
    if (!file.Open(strPath, CTextFormat{ETextEncoding::Utf8Bom, ELineEnd::CrLf})) {
        if (pError)
            *pError = file.ErrorString();
        return false;
    }
    QString strLine;
    for (int c = 0; c < CHECK_COLUMN_COUNT; ++c) {
        if (c)
            strLine += u',';
        AppendField(strLine, ColumnTitles().at(c), u',');
    }
    strLine += u'\n';
    file.WriteString(strLine);
    for (const CCheckMessage& msg : m_arrMessages) {
        strLine.clear();
        for (int c = 0; c < CHECK_COLUMN_COUNT; ++c) {
            if (c)
                strLine += u',';
            // The writer makes every LF the file's CR LF, also inside a cell.
            QString strCell = CellText(msg, c);
            // Without this, a CR LF inside a cell would come out as CR CR LF.
            strCell.replace(QLatin1String("\r\n"), QLatin1String("\n"));
            AppendField(strLine, strCell, u',');
        }
        strLine += u'\n';
        file.WriteString(strLine);
    }
    if (!file.Close()) {
        if (pError)
            *pError = file.ErrorString();
        return false;
    }
    return true;
}

int CCheckMessageModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    return m_nKindFilter == ALL_KINDS ? int(m_arrMessages.size()) : int(m_arrShown.size());
}

int CCheckMessageModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : CHECK_COLUMN_COUNT;
}

QVariant CCheckMessageModel::data(const QModelIndex& index, int nRole) const
{
    // Any other role gets no data.
    if (nRole != Qt::DisplayRole && nRole != Qt::ToolTipRole && nRole != Qt::TextAlignmentRole
        && nRole != MessageIndexRole)
        return QVariant();
    const int i = MessageAt(index.row());
    if (i < 0 || index.column() < 0 || index.column() >= CHECK_COLUMN_COUNT)
        return QVariant();
    const CCheckMessage& msg = m_arrMessages[size_t(i)];
    switch (nRole) {
    case Qt::DisplayRole: return OneLineText(CellText(msg, index.column()), SHOWN_CHARS);
    case Qt::ToolTipRole:
        // The message with its own line breaks, for texts a cell cuts.
        if (index.column() == CHECK_COL_TEXT || index.column() == CHECK_COL_NAME) {
            QString str = CellText(msg, index.column());
            // Long texts are cut at four times SHOWN_CHARS and given an ellipsis before their line
            // ends become plain LF.
            if (str.size() > SHOWN_CHARS * 4)
                str = str.left(SHOWN_CHARS * 4) + u'…';
            return str.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        }
        return QVariant();
    case Qt::TextAlignmentRole:
        return index.column() == CHECK_COL_ROW ? QVariant(int(Qt::AlignRight | Qt::AlignVCenter))
                                               : QVariant(int(Qt::AlignLeft | Qt::AlignVCenter));
    // This is the index into m_arrMessages, the same with or without a filter.
    case MessageIndexRole: return i;
    default: return QVariant();
    }
}

QVariant CCheckMessageModel::headerData(int nSection, Qt::Orientation orientation, int nRole) const
{
    // Only horizontal display titles are given; rows have no header text.
    if (orientation != Qt::Horizontal || nRole != Qt::DisplayRole || nSection < 0
        || nSection >= CHECK_COLUMN_COUNT)
        return QVariant();
    return ColumnTitles().at(nSection);
}
