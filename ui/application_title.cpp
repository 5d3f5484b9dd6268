/*
 * Builds the title from texts::kWindowTitle on each call, keeping no copy here.
 */
#include "application_title.h"

#include "ui_texts.h"

namespace unmei {

QString ApplicationTitle() {
    return texts::kWindowTitle.toString();
}

}  // namespace unmei
