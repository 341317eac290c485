// The cost of one more line of conversation, as the client shows it: the
// line joins the conversation text and the view on the main window's own
// conversation edit, which is scrolled to its end and repainted. Printed
// for conversations of 1 000, 10 000 and 100 000 lines; it should not grow
// with the conversation.
#include "ClientDialogs.h"
#include "Controls.h"
#include "Conversation.h"
#include "ConversationView.h"
#include "Cp932.h"
#include "DataExchange.h"
#include "WinApp.h"

#include <QCoreApplication>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <cstdio>
#include <string>

namespace {

constexpr int kTimedLines = 500;

// The main window's template with nothing behind it but the view.
class CViewWindow : public CDialog {
public:
    CViewWindow() : CDialog(kClientDlg) {}

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Control(pDX, IDC_CONVERSATION, m_editConversation);
    }
    bool OnInitDialog() override
    {
        CDialog::OnInitDialog();
        m_view.Attach(GetDlgItem(IDC_CONVERSATION));
        QTimer::singleShot(0, GetSafeHwnd(), [this] {
            Measure();
            EndDialog(IDOK);
        });
        return true;
    }

private:
    void Measure()
    {
        std::printf("%12s %14s\n", "lines", "us per line");
        for (int nLines : {1000, 10000, 100000}) {
            while (m_nLines < nLines)
                Append();
            QCoreApplication::processEvents();
            auto start = std::chrono::steady_clock::now();
            for (int k = 0; k < kTimedLines; ++k) {
                Append();
                QCoreApplication::processEvents();
            }
            std::chrono::duration<double, std::micro> elapsed = std::chrono::steady_clock::now() - start;
            std::printf("%12d %14.1f\n", nLines, elapsed.count() / kTimedLines);
            std::fflush(stdout);
        }
    }

    void Append()
    {
        m_view.AppendLine(m_strLine + std::to_string(m_nLines));
        ++m_nLines;
    }

    CEdit m_editConversation;
    client::CConversation m_conversation;
    CConversationView m_view{m_conversation, m_editConversation};
    std::string m_strLine = SJ("hanako：今日はいい天気ですね。散歩に行きませんか？ ");
    int m_nLines = 0;
};

class CBenchApp : public CWinApp {
public:
    CBenchApp() : CWinApp("Mirelt") {}
    bool InitInstance() override
    {
        CViewWindow window;
        window.DoModal();
        return false;
    }
};

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    CBenchApp app;
    return AfxWinMain(app, argc, argv);
}
