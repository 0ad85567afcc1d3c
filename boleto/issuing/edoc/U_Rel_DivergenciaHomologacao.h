#pragma once

#include <QObject>

#include <memory>

class QWidget;
class TDataSetSource;
class TQRImage;
class TQRLabel;
class TQuery;
class TQuickRep;

// The report of the boleto homologation divergences of the user's last check: for the title,
// company, bank, agency, account and charge species, each setting that changed with its old and
// new value. The caller creates it, calls Pr_ImprimeDivergenciaHomologacao and frees it.
class TF_Rel_DivergenciaHomologacao : public QObject {
    Q_OBJECT
public:
    explicit TF_Rel_DivergenciaHomologacao(QWidget* parent = nullptr);
    ~TF_Rel_DivergenciaHomologacao() override;

    TQuery* Q_DivergenciaHomologacaoBoleto;
    std::unique_ptr<TQuickRep> ppR_DivergenciaHomologacao;
    TQRImage* ppImage_Logo;
    TQRLabel* ppLabel_Titulo;
    TQRLabel* ppabl_USUARIO;

    // Previews the report (the query is open only while it runs).
    void Pr_ImprimeDivergenciaHomologacao();
    // Opens the query and lays the report out (the preview's first step).
    void Prepara();

private:
    QWidget* parent_;
    std::unique_ptr<TDataSetSource> fonte_;
    bool logoCarregado_ = false;
};
