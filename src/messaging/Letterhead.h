#pragma once

class QTextDocument;

namespace vm::messaging {

/// Puts the firm's letterhead from Company Details above a letter that is to be printed, in the house style of the
/// printed documents. A firm without a name gets none.
void AddLetterhead(QTextDocument& letter);

}
