// SPDX-FileCopyrightText: 2026 Équipe Kelvane <kelvane@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The about window: the program's name and version, what it is for, and who
// wrote and distributes it.
#include "core/version_table.h"
#include "platform/forms/controls.h"
#include "platform/forms/form.h"

class Tapropos : public kelvane::forms::TForm {
public:
    kelvane::forms::Panel* cadre;
    kelvane::forms::Image* ProgramIcon;
    kelvane::forms::Label* txt1;
    kelvane::forms::Label* txt2;
    kelvane::forms::Label* txt3;
    kelvane::forms::Button* OKButton;
    kelvane::forms::Label* txt4;
    kelvane::forms::Label* txt5;
    kelvane::forms::Label* txt6;
    kelvane::forms::Label* Label1;

    void OKButtonClick();

    explicit Tapropos(QWidget* parent = nullptr);
};

extern Tapropos* apropos;
