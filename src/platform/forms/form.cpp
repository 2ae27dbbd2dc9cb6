// SPDX-FileCopyrightText: 2026 Équipe Kelvane <kelvane@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/forms/form.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>
#include <QWindow>

#include "platform/forms/application.h"
#include "platform/forms/guard.h"

namespace kelvane::forms {

void Canvas::rectangle(int x1, int y1, int x2, int y2) {
    if (x2 <= x1 || y2 <= y1) return;
    QImage& surface = area_.surface();
    if (surface.isNull()) return;
    const QRect r(x1, y1, x2 - x1, y2 - y1);
    const bool painting = area_.inPaintCycle();
    if (painting && !area_.paintClip().intersects(r)) return;
    {
        QPainter p(&surface);
        if (painting) p.setClipRegion(area_.paintClip());
        if (style_ != Qt::NoBrush && r.width() > 2 && r.height() > 2)
            p.fillRect(r.adjusted(1, 1, -1, -1), QBrush(brush_, style_));
        p.fillRect(QRect(r.left(), r.top(), r.width(), 1), pen_);
        p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), pen_);
        p.fillRect(QRect(r.left(), r.top(), 1, r.height()), pen_);
        p.fillRect(QRect(r.right(), r.top(), 1, r.height()), pen_);
    }
    if (!painting) area_.flush(r);
}

ClientArea::ClientArea(TForm& form) : QWidget(&form), form_(form), canvas_(*this) {}

void ClientArea::setFixedClientSize(int width, int height) {
    setFixedSize(width, height);
    surface_ = QImage(width, height, QImage::Format_RGB32);
    surface_.fill(form_.palette().color(QPalette::Window));
}

void ClientArea::flush(const QRect& r) {
    if (!isVisible()) return; // the next paint cycle redraws it
    flushing_ = true;
    fresh_ = r;
    repaint(r);
    flushing_ = false;
    fresh_ = QRect();
}

void ClientArea::paintEvent(QPaintEvent* e) {
    if (surface_.isNull()) return;
    QRegion stale = e->region();
    // What the canvas has just drawn is shown as drawn; anything else that
    // needs painting is erased and handed to the form's paint handler.
    if (flushing_) stale -= fresh_;
    if (!stale.isEmpty() && !inPaint_) {
        {
            QPainter p(&surface_);
            p.setClipRegion(stale);
            p.fillRect(surface_.rect(), form_.palette().color(QPalette::Window));
        }
        paintClip_ = stale;
        inPaint_ = true;
        guard([this] { form_.FormPaint(); });
        inPaint_ = false;
        paintClip_ = QRegion();
    }
    QPainter p(this);
    p.drawImage(e->rect().topLeft(), surface_, e->rect());
}

TForm::TForm(QWidget* parent) : QWidget(parent, Qt::Window) {
    layout_ = new QVBoxLayout(this);
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
    layout_->setSizeConstraint(QLayout::SetFixedSize);
    client_ = new ClientArea(*this);
    layout_->addWidget(client_);
    setTitleButtons(true);
}

TForm::~TForm() = default;

QWidget* TForm::client() const { return client_; }

void TForm::setClientSize(int width, int height) { client_->setFixedClientSize(width, height); }

// The toolkit takes "[*]" in a window title for its unsaved-changes marker
// and drops it; a doubled one shows as one.
void TForm::setCaption(const QString& caption) {
    setWindowTitle(QString(caption).replace(QLatin1String("[*]"), QLatin1String("[*][*]")));
}

QString TForm::caption() const { return windowTitle().replace(QLatin1String("[*][*]"), QLatin1String("[*]")); }

QMenuBar* TForm::mainMenu() {
    if (!menu_) {
        menu_ = new QMenuBar(this);
        menu_->setNativeMenuBar(false);
        layout_->setMenuBar(menu_);
    }
    return menu_;
}

void TForm::setTitleButtons(bool minimize) {
    Qt::WindowFlags f = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                        | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint;
    if (minimize) f |= Qt::WindowMinimizeButtonHint;
    setWindowFlags(f);
}

Canvas& TForm::canvas() { return client_->canvas(); }

QImage TForm::renderedClient() { return client_->grab().toImage().convertToFormat(QImage::Format_RGB32); }

QImage TForm::clientOnScreen() const {
    const QWindow* w = windowHandle();
    if (!w || !isVisible()) return {};
    QScreen* s = w->screen();
    if (!s) return {};
    const QImage whole = s->grabWindow(w->winId()).toImage();
    const QPoint offset = client_->mapTo(this, QPoint(0, 0));
    return whole.copy(QRect(offset, client_->size())).convertToFormat(QImage::Format_RGB32);
}

void TForm::WndProc(Message& message) {
    if (message.msg == kActivateMessage && message.wParam != 0 && !activated_) {
        activated_ = true;
        FormActivate();
    }
}

bool TForm::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate || e->type() == QEvent::WindowDeactivate) {
        Message m{kActivateMessage, e->type() == QEvent::WindowActivate ? 1 : 0, 0};
        guard([&] { WndProc(m); });
    }
    return QWidget::event(e);
}

void TForm::closeEvent(QCloseEvent* e) {
    CloseAction action = CloseAction::Hide;
    // A handler that raised abandons the closing.
    if (!guard([&] { FormClose(action); }) || action == CloseAction::None) {
        e->ignore();
        return;
    }
    if (action == CloseAction::Minimize) {
        e->ignore();
        showMinimized();
        return;
    }
    e->accept();
    // Closing the main form ends the program.
    if (Application->MainForm() == this) Application->Terminate();
}

void TForm::showEvent(QShowEvent* e) {
    if (!shownOnce_ && !e->spontaneous()) {
        shownOnce_ = true;
        if (centreOnFirstShow_) {
            if (QScreen* s = screen()) {
                const QRect g = s->geometry();
                const QSize fs = frameGeometry().size();
                move(g.x() + (g.width() - fs.width()) / 2, g.y() + (g.height() - fs.height()) / 2);
            }
        }
    }
    QWidget::showEvent(e);
}

void TForm::keyPressEvent(QKeyEvent* e) {
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && defaultButton_ && defaultButton_->isVisible()
        && defaultButton_->isEnabled()) {
        defaultButton_->click();
        return;
    }
    QWidget::keyPressEvent(e);
}

} // namespace kelvane::forms
