// What the GIS writers share about GDAL: registering its drivers once, and
// catching its messages while a piece of work runs (so nothing is printed on
// the console and the first failure can be shown to the user).
#pragma once

#include <QString>

// Registers GDAL's drivers (once).
void InitGdal();

// While it lives, GDAL's messages on this thread come here instead of the
// console.
class CGdalErrorCatcher
{
public:
    CGdalErrorCatcher();
    ~CGdalErrorCatcher();
    CGdalErrorCatcher(const CGdalErrorCatcher&) = delete;
    CGdalErrorCatcher& operator=(const CGdalErrorCatcher&) = delete;

    bool Failed() const { return !m_strFirstError.isEmpty(); }
    // The first failure GDAL reported, else strFallback.
    QString Reason(const QString& strFallback) const;
    // GDAL reports a message (warnings are dropped).
    void OnMessage(bool bFailure, const char* pszMessage);

private:
    QString m_strFirstError;
};
