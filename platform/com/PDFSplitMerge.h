#pragma once

#include <QString>
#include <QStringList>

// The PDF split-and-merge server: only its merge is used. The merged file is written through
// a private temporary file beside the output and renamed into place, so that a failure leaves
// no partial file and nobody but the user can read what was merged.
class TCPDFSplitMergeObj {
public:
    // inputs: the input files' full paths joined by "|", in page order; output: full path.
    // Raises Exception (Portuguese) naming the file that could not be read or written.
    void merge(const QString& inputs, const QString& output);

    static void Merge(const QStringList& inputs, const QString& output);
};
