#pragma once
// Small makers for the controls of the options pages: each control gets its
// component name, its design-time text and state.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <initializer_list>

#include "platform/gui/AccessibleNames.h"

namespace sv::options {

inline QCheckBox* check(QWidget* parent, const char* name, const char* text, bool checked) {
    auto* box = new QCheckBox(QString::fromUtf8(text), parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setChecked(checked);
    return box;
}

inline QComboBox* dropDown(QWidget* parent, const char* name, std::initializer_list<const char*> items,
                           int index) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    for (const char* item : items) box->addItem(QString::fromUtf8(item));
    box->setCurrentIndex(index);
    return box;
}

inline QLabel* label(QWidget* parent, const char* name, const char* text) {
    auto* caption = new QLabel(QString::fromUtf8(text), parent);
    caption->setObjectName(QString::fromLatin1(name));
    return caption;
}

// The caption of `field`, which is then what a screen reader calls the field.
inline QLabel* label(QWidget* parent, const char* name, const char* text, QWidget* field) {
    QLabel* caption = label(parent, name, text);
    caption->setBuddy(field);
    return caption;
}

inline QLineEdit* edit(QWidget* parent, const char* name, const char* text) {
    auto* field = new QLineEdit(QString::fromUtf8(text), parent);
    field->setObjectName(QString::fromLatin1(name));
    return field;
}

inline QPushButton* button(QWidget* parent, const char* name, const char* text) {
    auto* push = new QPushButton(QString::fromUtf8(text), parent);
    push->setObjectName(QString::fromLatin1(name));
    push->setAutoDefault(false);
    return push;
}

// A browse button "..." as narrow as its text, which chooses what `box` holds.
inline QPushButton* browseButton(QWidget* parent, const char* name, QWidget* box) {
    QPushButton* push = button(parent, name, "...");
    push->setFixedWidth(30);
    platform::NameAsBrowseButton(push, box);
    return push;
}

}  // namespace sv::options
