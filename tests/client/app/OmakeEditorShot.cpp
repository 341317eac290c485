// Opens the dictionary editor over a sample omake.txt in a scratch folder,
// to look at (and photograph) under a real X server:
//   xvfb-run -a -s '-screen 0 1024x768x24' omake_editor_shot [milliseconds]
#include "client/app/OmakeEditDlg.h"
#include "platform/ui/WinApp.h"
#include "protocol/Cp932.h"
#include "resources/OmakeEditDialog.h"

#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace {

const char* const kSamplePairs[][2] = {
    {"こんにちは", "こんちゃ"}, {"ありがとう", "サンキュー"}, {"です", "っす"},
    {"ます", "まっす"},         {"犬", "わんこ"},             {"猫", "にゃんこ"},
};

std::filesystem::path MakeScratchFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "omake-shot-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("mkdtemp failed");
    return pattern;
}

void WriteSample(const std::filesystem::path& file)
{
    std::ofstream out(file, std::ios::binary);
    for (const auto& pair : kSamplePairs)
        out << SJ(pair[0]) << "\r\n" << SJ(pair[1]) << "\r\n";
}

class CShotApp : public CWinApp {
public:
    explicit CShotApp(int nShowMs) : CWinApp("Mirelt"), m_nShowMs(nShowMs) {}

    bool InitInstance() override
    {
        COmakeEditDlg dlg;
        // A pair being typed, as the user would before pressing 登録.
        QTimer::singleShot(0, [&dlg] {
            dlg.SetDlgItemText(IDC_OMAKE_FROM, SJ("さようなら"));
            dlg.SetDlgItemText(IDC_OMAKE_TO, SJ("ばいばい"));
        });
        QTimer::singleShot(m_nShowMs, [&dlg] { dlg.EndDialog(kIdOk); });
        dlg.DoModal();
        return false;
    }

private:
    int m_nShowMs;
};

} // namespace

int main(int argc, char** argv)
{
    const std::filesystem::path home = std::filesystem::current_path();
    const std::filesystem::path scratch = MakeScratchFolder();
    WriteSample(scratch / "omake.txt");
    std::filesystem::current_path(scratch);
    CShotApp app(argc > 1 ? std::atoi(argv[1]) : 3000);
    const int nExit = AfxWinMain(app, argc, argv);
    std::filesystem::current_path(home);
    std::filesystem::remove_all(scratch);
    return nExit;
}
