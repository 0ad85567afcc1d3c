/*
 * Joins PDF files into one, page by page in the order given, with qpdf. The merge is built wholly
 * in memory and written to the output only at the end, so an input that cannot be read stops the
 * work before the output is touched.
 */
#include "platform/com/PDFSplitMerge.h"

#include "platform/core/ArquivoPrivado.h"
#include "platform/core/Exception.h"

#include <QDir>
#include <QFile>

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <memory>
#include <vector>

void TCPDFSplitMergeObj::merge(const QString& inputs, const QString& output)
{
    // Empty parts are dropped: "a.pdf||b.pdf" gives two files, and a text of bars alone gives
    // none, which Merge refuses.
    Merge(inputs.split(u'|', Qt::SkipEmptyParts), output);
}

void TCPDFSplitMergeObj::Merge(const QStringList& inputs, const QString& output)
{
    if (inputs.isEmpty())
        throw Exception(QStringLiteral("Nenhum arquivo PDF foi informado para a mescla."));

    // Declared outside the block so that the finished bytes outlive the QPDF objects; the inputs
    // are closed before the output is written.
    std::shared_ptr<Buffer> merged;
    {
        QPDF result;
        result.emptyPDF();
        QPDFPageDocumentHelper pages(result);
        // The sources stay open until the result is written: its pages refer to their objects.
        std::vector<std::unique_ptr<QPDF>> sources;
        for (const QString& input : inputs) {
            auto source = std::make_unique<QPDF>();
            try {
                source->processFile(QFile::encodeName(input).constData());
                // false appends each page at the end, which keeps the order of the inputs.
                for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(*source).getAllPages())
                    pages.addPage(page, false);
            } catch (const std::exception& e) {
                throw Exception(QStringLiteral("Não foi possível ler o arquivo PDF \"%1\": %2")
                                    .arg(input, QString::fromLocal8Bit(e.what())));
            }
            sources.push_back(std::move(source));
        }
        try {
            QPDFWriter writer(result);
            writer.setOutputMemory();
            writer.write();
            merged = writer.getBufferSharedPointer();
        } catch (const std::exception& e) {
            throw Exception(QStringLiteral("Não foi possível mesclar os arquivos PDF: %1").arg(QString::fromLocal8Bit(e.what())));
        }
    }

    GravaArquivoPrivado(output, QByteArray(reinterpret_cast<const char*>(merged->getBuffer()), qsizetype(merged->getSize())));
}
