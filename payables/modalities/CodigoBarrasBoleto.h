#pragma once

// The boleto barcode and typeable line entered on a boleto-settlement sheet of the modality form,
// cut into the modality row by the field layout of the boleto bank's barcode type
// (KORVU_FIN.V_CONFIG_BOLETO), and the checks made before a text is taken: its length, its
// check digits, and that a layout writes only the barcode-part columns of the bank register's
// list. The cut works on a TRegistroModalidade and changes it only when it succeeds whole.

#include "platform/data/TDataSet.h"
#include "shared/Rotinas.h"

#include <QList>
#include <QString>
#include <QVariant>

class TRegistroModalidade;

// " Tipo Lay-Out " of a sheet: the item index is the layout's TIPO.
enum TTipoLeiauteCodBar { tlCodigoBarra = 0, tlLinhaDigitavel = 1 };

struct TCampoLeiauteBoleto {
    int Ordem = 0;
    QString NomeCampo;
    QString Descricao;
    int Posicao = 0;  // 1-based
    int Tamanho = 0;
};

// The layout of a barcode type for one kind of text, in ORDEM order (empty: none).
QList<TCampoLeiauteBoleto> LeLeiauteCodigoBarras(const QVariant& idTipoCodBar, int tipo);
// The fields every boleto's code has (FEBRABAN): bank, currency, check digit, due-date factor,
// value and free field (in three pieces in the typeable line). The layout of a boleto whose bank
// has no barcode type of its own.
QList<TCampoLeiauteBoleto> LeiauteBoletoFebraban(int tipo);
// The distinct (DESCRICAO, NOME_CAMPO) pairs of the layout, in the order of their first row.
QList<TCampoLeiauteBoleto> CamposDistintosLeiaute(const QList<TCampoLeiauteBoleto>& leiaute);

// A line of the field grid: a column, or the piece of it that a caption names when the layout
// builds the column from several pieces ("Campo Livre (1-5)" shows the column's first five
// characters, not the whole field).
struct TLinhaGradeLeiaute {
    QString Descricao;
    QString NomeCampo;
    int Inicio = 0;     // 0-based, in the column's value
    int Tamanho = -1;   // -1: the whole column
};
QList<TLinhaGradeLeiaute> LinhasGradeLeiaute(const QList<TCampoLeiauteBoleto>& leiaute);
// The column's value with the line's piece replaced by what the clerk typed; empty falha when it
// fits, else the message (a piece longer than its positions).
QString TrocaPecaCampoBoleto(const QString& valor, const TLinhaGradeLeiaute& linha, const QString& peca, QString& falha);

// What a clerk typed or scanned into a boleto entry box. Texto: the digits of a code as printed
// (a typeable line's dots, blanks and hyphens left out), or the text as it stands when it holds
// anything else. Tipo: which code it is when it is a whole one with its check digits right (a
// line also with its barcode's general digit), else -1. Banco: the code's bank (0 for none).
struct TEntradaBoleto {
    QString Texto;
    int Tipo = -1;
    int Banco = 0;
};
TEntradaBoleto LeEntradaBoleto(const QString& texto);
// The last position a layout reaches: max(POSICAO + TAMANHO - 1); 0 for none.
int PosicaoMaximaLeiaute(const QList<TCampoLeiauteBoleto>& leiaute);

// Cuts texto into linha. Empty: cut (every column the layout names emptied, then filled in ORDEM
// order, later pieces appended to earlier ones; VALOR_DOCUMENTO from its digits as cents, or
// left empty for a bill whose value identifier is 7 or 9: MensagemValorReferencia).
// Otherwise the message of the refusal and linha is unchanged: a layout naming a column outside
// the barcode parts, a text shorter than the layout reaches, a value that is not a number.
QString CortaCodigoBarras(const QString& texto, const QList<TCampoLeiauteBoleto>& leiaute, TRegistroModalidade& linha);

// The checks of a text as its entry box is left (or a scanned code is taken): empty when it is
// right, else the message (ConfereCodigoBarrasDigitado, shared/Rotinas.h). A boleto's barcode
// must be 44 digits with its general check digit right, its typeable line 47 digits with its
// three field check digits and the general digit of the barcode it stands for right; a bill's
// (first digit 8) 44 digits, or a line of 48 in four blocks, each digit by the value
// identifier's modulo. The barcode of a line: LinhaDigitavelParaCodigoBarra (shared/Rotinas.h).
QString VerificaEntradaBoleto(const QString& texto, int tipoLeiaute);

// Whether leaving the entry box of the paying bank's boleto sheet checks the text: the sheet's
// boleto-settlement forms of payment.
bool ModalidadeVerificaEntradaBoleto(int bancoModalidade, const QString& leiautePagfor, const QString& modalidade);

// A column's value as the layout grid shows it: an amount as 1.234,56 (empty: 0,00), a text as it
// stands, an empty text as one blank.
QString ValorGradeCampoBoleto(const QVariant& valor, bool numero);

// The barcode-field grid: one line per layout column with its caption, value and column name,
// held in memory (nothing of it is ever written to the database; inserting is refused).
class TGradeCampoBoleto : public TDataSet {
    Q_OBJECT
public:
    struct TLinha {
        QString Descricao;
        QString Valor;
        QString NomeCampo;
        int Inicio = 0;     // the piece of the column the line shows (TLinhaGradeLeiaute)
        int Tamanho = -1;
    };
    explicit TGradeCampoBoleto(QObject* owner = nullptr);
    // Closes the grid and, with lines, opens it on them.
    void Carrega(const QList<TLinha>& linhas);
    // The line the grid stands on, as loaded (its piece of the column).
    TLinha LinhaAtual() const;

protected:
    void InternalOpen(std::vector<TColumn>& columns, std::vector<TRow>& rows, std::unique_ptr<TRowStore>& store) override;
    void InternalApply(TUpdateKind kind, const TRecord& record) override;

private:
    QList<TLinha> linhas_;
};
