#pragma once

#include "framework/C_Form5.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <memory>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QTableWidget;
class QToolButton;
class QTreeWidget;

// A marker of a notification's texts ("<TITULO_DATA_VENCIMENTO>") and its replacement.
struct TTag {
    QVariant variavel;
    QVariant valor;
};

// A recipient entity (KORVU_VEN.ENTIDADE) with the tags that fill its texts.
class TEntidade {
public:
    QVariant idEntidade;
    QList<TTag> ListaTags;

    bool adicionarTag(const TTag& tag);
    bool adicionarTag(const QVariant& variavel, const QVariant& valor);
    // The tag of that marker (compared without regard to case), nullptr when absent.
    TTag* Tag(const QString& variavel);
};

// A file attached to a notification; idEntidade 0 goes with every recipient, another id only
// with the recipient entity of that id.
struct TAnexo {
    QVariant nomeArquivo;
    QVariant caminhoArquivo;
    QVariant tamanhoArquivo;
    QVariant idEntidade = 0;
};

// One message to queue in KORVU.NOTIFICACAO (the suite's mail service sends it).
class TNotificacoes {
public:
    TNotificacoes();
    QVariant chave, tabela, remetente, destinatario, assunto, mensagem, nome, codigoEmpresa, idProcesso;
    QList<std::shared_ptr<TAnexo>> ListaAnexos;
    std::shared_ptr<TEntidade> Entidade;
};

using TListaNotificacoes = QList<std::shared_ptr<TNotificacoes>>;
using TListaEntidades = QList<std::shared_ptr<TEntidade>>;

// Review of sender, subject, text, recipients and attachments before queueing the
// notifications; notificar queues them directly, without the form.
class TF_Notify : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_Notify(QWidget* parent = nullptr);
    ~TF_Notify() override;

    QComboBox* cmbRemetente;
    QLineEdit* edtAssunto;
    QToolButton* btnLocalizarAssunto;
    QPlainTextEdit* meMensagens;
    QGroupBox* grpDestinatarios;
    QTableWidget* grdDestinatario;  // SELECIONADO, CODIGO_CLIENTE, RAZAO_SOCIAL, EMAIL (ID_ENTIDADE as data)
    QToolButton* btnEmailDestinatario;
    QToolButton* btnSelecionarTodos;
    QToolButton* btnDesmarcarTodos;
    QToolButton* btnInverterSelecao;
    QGroupBox* pnlAnexo;
    QToolButton* btnAnexarArquivo;
    QToolButton* btnRemoverAnexo;
    QTreeWidget* lvAnexos;
    QToolButton* btnEnviar;

    int idProcesso = 0;
    QVariant codigoEmpresa;
    QString vTabela;
    TListaEntidades ListaEntidades;
    QList<std::shared_ptr<TAnexo>> listaAnexos;
    TListaNotificacoes listaNotificacoes;
    std::shared_ptr<TNotificacoes> notificacoes;

    void gerenciarNotificacoes(const QString& tabela, const TListaEntidades& ListaEntidade, int idTipoProcesso,
                               const QVariant& vCodigoEmpresa, bool vExibiListaAnexos);
    // Adds a copy; false (after a warning) when a file of that name is attached already.
    bool adicionarAnexo(const TAnexo& anexo, const QVariant& idEntidade);
    void removerAnexo(const QString& nomeArquivo);
    // Queues every request, each row with its attachments in one transaction; true only when
    // every request and every attachment was stored.
    bool notificar(const TListaNotificacoes& lista);
    bool validarListaDeEmail(const TListaNotificacoes& lista);
    // Registers in KORVU_VEN.ENTIDADE_EMAIL the recipients' addresses the entity lacks; false
    // (after telling the user) when one could not be stored.
    bool registrarEmails(const TListaNotificacoes& lista);

    static QString SubstituiVariavelMensagem(const QList<TTag>& tags, const QString& texto);
    static QString getTamanhoArquivoFormatado(const QString& caminho);
    static QString TamanhoFormatado(qint64 bytes);
    static qint64 TamanhoArquivoBytes(const QString& caminho);  // -1 when the file is not found
    // "FI" Financeiro ... ; any other code "Transferencia de Arquivos".
    static QString NomeTipoEmail(const QString& tipo);
    // The e-mail type of a process: 1 "FI", 2 "CP", others "".
    static QString TipoEmailProcesso(int idProcesso);

    virtual void btnEnviarClick();
    virtual void btnLocalizarAssuntoClick();
    virtual void btnEmailDestinatarioClick();
    virtual void btnAnexarArquivoClick();
    virtual void btnRemoverAnexoClick();
    void SelecionaDestinatarios(int modo);  // 1 all, 0 none, -1 invert
    void FormShow() override;

private:
    void alimentarGridDestinatario();
    TListaNotificacoes alimentarListaNotificacoes();
    void listaAnexo(const TAnexo& anexo);
};

bool ValidaEmail(const QString& email);
