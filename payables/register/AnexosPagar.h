#pragma once

// The files attached to a payable (KORVU_FIN.TITULO_PAGAR_ANEXOS, stored whole) and to its
// incoming invoice (KORVU_MAT.NOTA_ENTRADA_ANEXOS): the attachment list's statement and update
// object, the defaults and checks of a row, the writing of a chosen file's bytes, and the opening
// of a stored file. A file is opened from the user's private folder (0700, ANEXO_DIR), written
// there as a new file (0600, never over another) under a name that cannot leave the folder; only
// document kinds are handed to the desktop at once, any other kind asks first and only its folder
// is opened, so an attachment is never run. The bytes are read on the module's own connection.

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <functional>

class QWidget;
class TDataSet;
class TQuery;
class TUpdateSQL;

// The designed statement of Q_TituloPagarAnexos (parameter SEQUENCIAL_TITULO_PAGAR; never the
// file's bytes) and its update object (the four columns).
QString SqlTituloPagarAnexos();
void MontaUpdateTituloPagarAnexos(TUpdateSQL& update);

// The designed statement of the incoming-invoice viewer's Q_NotaEntradaAnexos (parameter
// SEQUENCIAL_NOTA_ENTRADA): the invoice's own files (TIPO 'N') and those of its titles ('T').
QString SqlNotaEntradaAnexos();

// A file the user picks to attach: its name without folder and its bytes. Refused (Exception)
// when it is not a regular file or is larger than ANEXO_TAMANHO_MAXIMO_MB (default 64 MB).
struct TArquivoEscolhido {
    QString Caminho;
    QString Nome;
    QByteArray Conteudo;
};
TArquivoEscolhido LeArquivoAnexo(const QString& caminho);
qint64 TamanhoMaximoAnexo();

struct TContextoAnexoPagar {
    std::function<QVariant()> ChaveTitulo;
    // The file chosen in the dialog for the row just posted (empty: the stored bytes stay); the
    // events clear it once written.
    std::function<TArquivoEscolhido*()> ArquivoEscolhido;
};
void LigaEventosAnexo(TQuery& anexos, const TContextoAnexoPagar& contexto);

void NovoAnexo(TDataSet& anexos, const QVariant& chaveTitulo);
void VerificaAnexo(TDataSet& anexos);
// Applies the list's pending changes and writes the chosen file's bytes into the row, in one
// transaction: a row is never stored without the file chosen for it.
void GravaArquivoAnexo(TQuery& anexos, TArquivoEscolhido& escolhido);

// The private folder the files are opened from (created 0700).
QString PastaAnexosPagar();

// Where a stored file was written to be opened, and what was done with it.
struct TAnexoAberto {
    QString Caminho;        // the new file in the private folder
    bool Documento = false; // opened at once
    bool Perguntou = false; // asked first (another kind of file)
    bool PastaAberta = false;
};

// Reads the stored file (its bytes must be as long as the database says), writes it into the
// private folder and opens it as above. Errors (a missing row, a file that cannot be written)
// are raised.
TAnexoAberto AbreAnexo(const QString& nomeArquivo, const QByteArray& conteudo);
TAnexoAberto AbreAnexoTituloPagar(const QVariant& idAnexo);
// tipo 'N': a file of the invoice; anything else: an attachment of a title.
TAnexoAberto AbreAnexoNotaEntrada(const QString& tipo, const QVariant& idAnexo);
