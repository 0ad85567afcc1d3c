#pragma once

// U_KORVU: the module's shared routines (database lookups, configuration, key lists,
// query-text switching, the text cipher and the barcode check digit).

#include <QImage>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

class QWidget;
class TParams;
class TQuery;

// --- Lookups and values (each runs its own query on "Data_Base") ---
QVariant BuscaValor(const QString& tabela, const QString& coluna, const QString& colunaChave,
                    const QString& condicao, const QVariant& valorChave);
std::unique_ptr<TParams> BuscaRegistro(const QString& tabela, const QString& colunas, const QString& colunaChave,
                                       const QString& condicao, const QVariant& valorChave);
// A company's name (KORVU_FIS.EMPRESA.RAZAO_SOCIAL); null for no such company.
QVariant RazaoSocialEmpresa(const QVariant& empresa);
// A customer's name (KORVU_FIN.CLIENTE.RAZAO_SOCIAL); null for no such customer.
QVariant RazaoSocialCliente(const QVariant& cliente);
QVariant LeConfiguracao(const QString& coluna);
std::unique_ptr<TQuery> AbreConsulta(const QString& sql);
double ProximoSequencial(const QString& sequencia);
QDateTime DataServidor();
QString UsuarioBanco();
int CodigoUsuarioBanco();
QVariant EmpresaAtual();                    // the session's current company
QString NomeEmpresa(double codigoEmpresa);  // "<Todas>" for 0 or less
QImage LogotipoEmpresa();                   // null image when there is none or anything fails
QString RamoAtividadeEmpresa(double codigoEmpresa);
int EntidadeAtiva(double idEntidade);
int LiberacaoVencimentoPagar(const QString& numeroTitulo, const QString& usuarioLiberado, double codigoEmpresa,
                             double codigoFornecedor, const QDate& dataVencimento);
QString FormataNumeroTituloReceber(const QString& numeroTitulo, const QString& separador, const QString& formato,
                                   double codigoEmpresa, int parcela);

// --- Key lists in KORVU.CLAUSULA_IN ---
// A key list hands the keys a user chose on a screen to a query, without building an IN (...)
// text from values. KORVU.CLAUSULA_IN is a temporary table of the session: a list holds only the
// keys this connection put in, another workstation (or korvu-host process) never sees or deletes
// them, and the list goes when the connection closes. A caller:
//   LimpaClausulaIn(10);                         // empty this session's list 10
//   for (const QVariant& t : titulos)
//       InsereClausulaIn(10, t);                 // one key per call (number, date or text)
//   ... WHERE T.SEQUENCIAL_TITULO_RECEBER IN (SELECT NUMERO FROM KORVU.CLAUSULA_IN WHERE CHAVE = 10)
// (or PreencheClausulaIn(10, titulos) for the first two steps). The keys are rows of the
// connection's open transaction: a rollback takes them away, and nothing is committed here.
// Each list number belongs to one job (suitedb/README.md lists them); a form that calls another
// which fills the same number refills the list before it reads it again.
void LimpaClausulaIn(int chave);
void InsereClausulaIn(int chave, const QVariant& valor);
// LimpaClausulaIn(chave), then InsereClausulaIn(chave, v) for each value in order, in one
// transaction (a savepoint of the connection's open one, which it leaves open).
void PreencheClausulaIn(int chave, const QVariantList& valores);

// --- Query texts ---
// Raises Exception unless the name is a plain column or table identifier (letters, digits,
// "_", "$", "#", optionally schema-qualified with "."), so that it can go into SQL text.
void VerificaIdentificador(const QString& nome);
QString SubstituiTexto(const QString& texto, const QString& procurado, const QString& substituto);
void SubstituiNoSQL(TQuery& query, const QString& procurado, const QString& substituto);
void AlternaBlocoSQL(TQuery& query, const QStringList& tags, bool ativar);
QString AlternaBlocoSQL(const QString& sql, const QStringList& tags, bool ativar);
// A search criterion's line ("AND F.RAZAO_SOCIAL = :FAVORECIDO", "== :" in the lines that wait
// for their operator) with the compared expression folded by `funcao` ("UPPER", "LOWER"), as the
// typed value was: the suite stores names as typed. A fold an earlier search left on the
// expression is taken off first; an empty function leaves the expression bare.
QString DobraColunaDoCriterio(const QString& linha, const QString& funcao);

// --- Checks ---
bool RegistroAlterado(const TQuery* query);
// The same, passing over the columns a form works out only to show them (never written): the
// clerk did not change what the form computed on opening.
bool RegistroAlterado(const TQuery* query, const QStringList& mostradas);
// The current row's values as texts, taken when a new row is shown with its defaults: the row is
// changed afterwards when one of its values differs from that picture (its defaults are not the
// user's change).
QStringList RetratoRegistro(const TQuery* query);
bool RegistroAlteradoDesde(const TQuery* query, const QStringList& retrato);
bool VerificaHomologacaoBoleto(const QString& numeroConta, bool avisar, double sequencialContaCorrente,
                               double idEspecieCobranca);
bool VerificaPermissaoAcao(const QString& acao, const QString& formulario);

// --- Connection parameters left by the host in KORVU.KORVU_SESSION (read once, then deleted) ---
// The table is temporary to the session, like the key lists: the host writes the rows on the
// connection it hands over, so DBSync reads and deletes only its own host's parameters.
QString ParametrosSessaoBDE();

// --- Text cipher (reversible, for short texts): mode "E" enciphers, "D" deciphers ---
// The key is the caller's followed by the deployment's setting CIPHER_KEY; without that setting
// it is refused with a message that says where to put it.
QString Criptografa(const QString& modo, const QString& texto, const QString& chave);

// Check digit of a 44-digit barcode (position 5), as the CNAB 240 writers compute it.
int CalculaDigitoCodigoBarras(const QString& codigo);

// --- Locking the controls of a form ---
// Walks the container's child widgets (nested containers first): line edits become read-only
// or editable (they stay enabled); other edits, buttons, check and radio boxes, combo boxes,
// date edits and grids are enabled or disabled.
void HabilitaControles(QWidget* container, bool habilitado);
// Walks the container: a widget holding more than one child widget is entered and left as it
// is; edits, date edits and combo boxes are locked or unlocked (HabilitaEdicaoControle);
// buttons, check and radio boxes are enabled or disabled.
void HabilitaEdicaoControles(QWidget* container, bool editavel);
// Locks (read-only, out of the tab order, menu colour) or unlocks (editable, in the tab order,
// white) a line edit, a memo, a date edit or a combo box of exactly those classes; it never
// disables it, so its text keeps its contrast and can be selected. Other classes are left alone.
void HabilitaEdicaoControle(QWidget* controle, bool editavel);
void HabilitaCampo(QWidget* controle, bool editavel);

// --- Files through the desktop ---
// Opens an existing file with the program the desktop associates with it (xdg-open) and waits
// for the opener's answer; false, with the reason in `motivo` for the user, when the file does
// not exist, no opener runs or it ends with an error. A viewer that stays open has opened it.
bool AbreArquivo(const QString& caminho, QString* motivo = nullptr);
// Sends an existing file to the print spooler (lp) and waits for the spooler's answer; false,
// with the reason, when the file does not exist, lp cannot run, or the spooler refuses it (no
// such printer, no default printer).
bool ImprimeArquivo(const QString& caminho, QString* motivo = nullptr);
// The folder of data shared by every user of the machine: the first of XDG_DATA_DIRS
// ("/usr/local/share" by default), without a trailing separator.
QString PastaDadosComuns();
// A library of that name or path can be loaded.
bool DLLDisponivel(const QString& nome);
// Merges the PDFs, in list order, into one file of that name in the temporary folder and
// answers its full path. The name is a bare file name: a separator or ".." is refused.
QString MesclaPDF(const QStringList& arquivos, const QString& nome);

// --- Text helpers ---
// The workstation's name in upper case: the remote-desktop client's name ("ClientName") when
// it is usable, else this machine's.
QString NomeEstacao();
// Each of " * / : < > ? \ | becomes "-".
QString ValidaNomeArquivo(const QString& texto);
// Drops the separators the CMC7 reader puts into the cheque line (! : < > ? Ç ç).
QString RemoveSeparadoresCMC7(const QString& texto);
// Removes line breaks, then splits at each separator; an empty text gives an empty list.
QStringList SeparaTexto(const QString& texto, const QString& separador);
