#pragma once
#include "client/styles/OmakeEditModel.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialog.h"

// "おまけエディット": browses, adds, overwrites and deletes the pairs of
// omake.txt, and writes the list back to the file whenever it closes.
class COmakeEditDlg : public CDialog {
public:
    explicit COmakeEditDlg(CDialog* pParent = nullptr);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    void OnDestroy() override;

private:
    void OnRegister();
    void OnDelete();
    void OnPrev();
    void OnNext();
    void OnClear();
    void CarryOut(const styles::SEditorAction& action);
    void ShowFailure(styles::EDictFailure failure);
    void ScrollListToEnd();

    styles::COmakeEditModel m_model;
    CEdit m_editList;
    CListBox m_listHidden;
    CEdit m_editTo;
    CEdit m_editFrom;
};
