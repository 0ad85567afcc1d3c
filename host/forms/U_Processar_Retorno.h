#pragma once

// The host's return-processing screen "Processar Arquivo Retorno": the screen over the return
// being read (payments/returns/ProcessamentoRetorno.h: the review and lookup queries, the file,
// the bank, the caption, whether the rows may be processed), which the return-file exports
// receive.

#include "payments/returns/ProcessamentoRetorno.h"

#include <QDialog>
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>

class QLabel;
class QLineEdit;
class QTableView;
class QToolButton;
class TDataSetModel;
class TQuery;

// What the host's processing step did with the reviewed rows.
struct TResultadoProcessamento {
    int Aplicados = 0;      // rows whose outcome was written to their payment item
    int JaAplicados = 0;    // rows whose item already carried that outcome
    int SemResultado = 0;   // rows without an outcome, or not marked to process
    int NaoEncontrados = 0; // rows whose record names no item of the bank, or whose item no longer exists
    int Recusados = 0;      // rows the check of the returns refused (their reason in MOTIVO)
    QStringList Recusas;    // rows whose item changed after the review and its life cycle refused the answer: why
    QStringList Linhas;     // one line per applied row: key, outcome, date, codes
};

class TF_Processar_Retorno : public QDialog, public TProcessamentoRetorno {
    Q_OBJECT
public:
    // The queries run on the host's database component of that name.
    explicit TF_Processar_Retorno(QWidget* parent = nullptr, const QString& databaseName = QStringLiteral("KORVU_HOST"));
    ~TF_Processar_Retorno() override;

    // --- what the return-file exports see, besides Q_Retorno, TipoRetorno ---
    QToolButton* b_processa;         // "&Processa Retorno": enabled or disabled at the end of a run
    QLineEdit* Edit2;                // path of the return file
    QLabel* Label8;                  // "Confirmação de Pagamentos", "... de Agendamento", "Consistência de Arquivo"
    QString ArquivoRetorno() const override;
    void DefineArquivoRetorno(const QString& caminho) override;
    void DefineLegenda(const QString& legenda) override;
    void HabilitaProcessamento(bool habilitado) override;
    void Redesenha() override { repaint(); }

    // --- the host's own screen ---
    QToolButton* b_arquivo;          // chooses the file into Edit2
    QToolButton* b_le;               // runs the bank's return export on the chosen file
    QToolButton* B_Sair;
    QTableView* Grade;               // the review grid over Q_Retorno
    QTableView* GradeOcorrencias;    // descriptions of the current row's occurrence codes
    TQuery* Q_Ocorrencia;            // KORVU_FIN.OCORRENCIA_RETORNO of the current row's bank and codes
    QLabel* LabelBanco;

    // Finds an export of the loaded module by name (null when it has none); the host sets it.
    std::function<QFunctionPointer(const QString&)> ResolveExport;

    // Bank whose export the read button runs (the row of KORVU_FIN.BANCO); the host sets it.
    void DefineBanco(int codigoBanco) override;
    // The export the bank row names; empty when none. Throws when the name is outside the
    // return-file family.
    QString RotinaRetorno() const;
    // Runs the export on Edit2's file (set by the host before); the silent abort passes out.
    void LeRetorno();

    // The host's processing step: applies the rows marked PROCESSAR that carry an outcome to
    // their payment items (or transfers) in one transaction. An item that already carries the
    // outcome is left alone, so running the same file again changes nothing.
    TResultadoProcessamento ProcessaRetorno();

    // Handlers of the screen.
    void b_arquivoClick();
    void b_leClick();
    void b_processaClick();

    // The bank whose occurrence codes the current row carries: the row's own, else the screen's.
    int BancoOcorrencias() const;
    // The text of a bank's occurrence code ("" when the bank has none of that code). The bank's
    // texts are read once per file read: a walk over every row asks no query per row.
    QString DescricaoOcorrencia(int banco, const QString& codigo);

private:
    void AtualizaOcorrencias();
    QHash<int, QHash<QString, QString>> descricoes_;
    QString databaseName_;
    TDataSetModel* modelo_;
    TDataSetModel* modeloOcorrencias_;
};

// What the processing step tells the user it did.
QString MensagemProcessamento(const TResultadoProcessamento& r);

// The name of a return-file export: only the module's own (the bank register's list) are called.
bool ExportDeRetorno(const QString& nome);
