/*
 * Runs the how-to-play sheet: its texts are collected and filled by number, and closing it stores
 * whether it should come up again. Hiding only changes visibility, so the same object can be shown
 * again.
 */
#include "scenes/Tutorial.h"

#include "core/GVar.h"
#include "core/GlobalConfig.h"
#include "core/Sound.h"
#include "core/TextFormat.h"
#include "data/DataTextGroup.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "engine/Toggle.h"
#include "ui/SceneObjectUtil.h"
#include "ui/UIUtil.h"

void Tutorial::OnCreate() {
    m_image = SceneObjectUtil::FindComponentInChildren<Image>(this, "Image");
    m_texts.clear();
    // Counts up from 1 and stops at the first number not found: with Text1, Text2 and Text4, only
    // two are kept.
    for (int i = 1;; ++i) {
        Text* text = SceneObjectUtil::FindComponentInChildren<Text>(this, TextFormat::Format("Text{0}", i));
        if (!text) {
            break;
        }
        m_texts.push_back(text);
    }
    m_touch = SceneObjectUtil::FindComponentInChildren<Button>(this, "Touch");
    m_close = SceneObjectUtil::FindComponentInChildren<Button>(this, "Close");
    if (m_close) {
        m_close->onClick.Add([this] { OnClose(); });
    }
    m_doNotShowAgain = SceneObjectUtil::FindComponentInChildren<Toggle>(this, "DoNotShowAgain");
}

void Tutorial::OnStart() {
    for (std::size_t i = 0; i < m_texts.size(); ++i) {
        // The index starts at 0 and the keys at 1, so the first text gets tutorial_1.
        m_texts[i]->text = GVar::Texts().Find(TextFormat::Format("tutorial_{0}", static_cast<int>(i + 1)));
    }
    if (m_doNotShowAgain) {
        if (auto* label = SceneObjectUtil::FindComponentInChildren<Text>(m_doNotShowAgain, "Label")) {
            label->text = GVar::Texts().Find("tutorial_donotshow");
        }
    }
}

void Tutorial::Show() { UIUtil::SetVisible(*this, true); }

void Tutorial::Hide() { UIUtil::SetVisible(*this, false); }

bool Tutorial::IsVisible() const { return UIUtil::IsVisible(*this); }

void Tutorial::OnClose() {
    GVar::Sound().PlayClick(false);
    Hide();
    // Written on every close, so an unticked toggle turns the sheet back on; without a toggle the
    // setting becomes true.
    GVar::Config().ShowTutorial = !(m_doNotShowAgain && m_doNotShowAgain->IsOn());
    GVar::Config().Save();
}
