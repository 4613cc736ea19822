/*
 * Registers GDAL's drivers and the checked file system exactly once, and routes GDAL's messages to
 * the innermost CGdalErrorCatcher living on the current thread.
 */
#include "gis/GisGdal.h"

#include "gis/GisFiles.h"

#include <cpl_error.h>
#include <gdal.h>

#include <mutex>

void InitGdal()
{
    static std::once_flag s_once;
    std::call_once(s_once, [] {
        GDALAllRegister();
        InstallCheckedFiles();
    });
}

namespace {

void CPL_STDCALL CatchGdalMessage(CPLErr eClass, CPLErrorNum, const char* pszMessage)
{
    // The user data is that of the handler on top of the stack, so only the innermost catcher
    // hears the message; CE_Failure and CE_Fatal count as failures.
    if (auto* pCatcher = static_cast<CGdalErrorCatcher*>(CPLGetErrorHandlerUserData()))
        pCatcher->OnMessage(eClass >= CE_Failure, pszMessage);
}

} // namespace

CGdalErrorCatcher::CGdalErrorCatcher()
{
    CPLPushErrorHandlerEx(CatchGdalMessage, this);
}

CGdalErrorCatcher::~CGdalErrorCatcher()
{
    // Pops the top handler, so catchers must end in the reverse order of their creation, on the
    // thread that created them.
    CPLPopErrorHandler();
}

void CGdalErrorCatcher::OnMessage(bool bFailure, const char* pszMessage)
{
    if (bFailure && m_strFirstError.isEmpty())
        m_strFirstError = QString::fromUtf8(pszMessage && *pszMessage ? pszMessage : "GDAL error");
}

QString CGdalErrorCatcher::Reason(const QString& strFallback) const
{
    return m_strFirstError.isEmpty() ? strFallback : m_strFirstError;
}
