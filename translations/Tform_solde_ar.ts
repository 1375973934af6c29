<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ar_DZ">
<context>
    <name>Tform_solde</name>
    <message><source>Statistiques</source><translation>الإحصائيات</translation></message>
    <message><source>Du</source><translation>من</translation></message>
    <message><source>Au</source><translation>إلى</translation></message>
    <message><source>Filtrage</source><translation>تصفية</translation></message>
    <message><source>Retour</source><translation>رجوع</translation></message>
    <message><source>Imprimer</source><translation>طباعة</translation></message>
    <message><source>Effacer</source><translation>مسح</translation></message>
    <message><source>Aujourd&apos;hui</source><translation>اليوم</translation></message>
    <message><source>Tous les Tiers</source><translation>كل المتعاملين</translation></message>
    <message><source>Les Clients Avec Crédit</source><translation>الزبائن المدينون</translation></message>
    <message><source>Liste des Clients Hos délai</source><translation>الزبائن المتجاوزون للأجل</translation></message>
    <message><source>Les Fournisseur Avec Dette</source><translation>ديون الموردين</translation></message>
    <message><source>Liste des Crédits et versements</source><translation>قائمة الديون و التسديدات</translation></message>
    <message><source>Code Tiers</source><translation>رمز المتعامل</translation></message>
    <message><source>Nom et Prénom Tiers</source><translation>الإسم و اللقب</translation></message>
    <message><source>Téléphone</source><translation>الهاتف</translation></message>
    <message><source>Solde Max</source><translation>الحد الأقصى للدين</translation></message>
    <message><source>Date limite de reglement</source><translation>آخر أجل</translation></message>
    <message><source>Type</source><translation>النوع</translation></message>
    <message><source>N°</source><translation>الرقم</translation></message>
    <message><source>Code Client</source><translation>رمز الزبون</translation></message>
    <message><source>Nom Client</source><translation>اسم الزبون</translation></message>
    <message><source>Total Crédit</source><translation>مجموع الديون</translation></message>
    <message><source>Total Versement</source><translation>مجموع التسديدات</translation></message>
    <message><source>Solde Actuel</source><translation>الرصيد الحالي</translation></message>
    <message><source>Code Fournisseur</source><translation>رمز المورد</translation></message>
    <message><source>Nom Fournisseur</source><translation>اسم المورد</translation></message>
    <message><source>Liste des Crédits</source><translation>قائمة الديون</translation></message>
    <message><source>Liste des Versements</source><translation>قائمة التسديدات</translation></message>
    <message><source>N° Four</source><translation>رقم المورد</translation></message>
    <message><source>Fournisseur</source><translation>المورد</translation></message>
    <message><source>Date</source><translation>التاريخ</translation></message>
    <message><source>Heure</source><translation>الوقت</translation></message>
    <message><source>Montant Crédit</source><translation>مبلغ الدين</translation></message>
    <message><source>N° Client</source><translation>رقم الزبون</translation></message>
    <message><source>Client</source><translation>الزبون</translation></message>
    <message><source>Montant Versé</source><translation>المبلغ المسدد</translation></message>
    <message><source>Tél</source><translation>الهاتف</translation></message>
    <message><source>Aucune donnée à afficher</source><translation>لا توجد بيانات</translation></message>
    <message><source>Choisissez la période (Du, Au) puis « Filtrage ».</source><translation>اختر الفترة (من، إلى) ثم « تصفية ».</translation></message>
    <message><source>Recherche</source><translation>بحث</translation></message>
    <message><source>Ancienneté des créances</source><translation>أقدمية الديون</translation></message>
    <message><source>Solde</source><translation>الرصيد</translation></message>
    <message><source>0 - 30 jours</source><translation>0 - 30 يومًا</translation></message>
    <message><source>31 - 60 jours</source><translation>31 - 60 يومًا</translation></message>
    <message><source>61 - 90 jours</source><translation>61 - 90 يومًا</translation></message>
    <message><source>91 - 180 jours</source><translation>91 - 180 يومًا</translation></message>
    <message><source>Plus de 180 jours</source><translation>أكثر من 180 يومًا</translation></message>
    <message><source>Avance</source><translation>تسبيق</translation></message>
    <message><source>Nom et Prénom</source><translation>الإسم و اللقب</translation></message>
    <message><source>Relances</source><translation>التذكيرات</translation></message>
    <message><source>Impayé depuis</source><translation>غير مسدد منذ</translation></message>
    <message><source>Jours</source><translation>الأيام</translation></message>
    <message><source>Versé le</source><translation>سدد في</translation></message>
    <message><source>Versé</source><translation>المسدد</translation></message>
    <message><source>Niveau</source><translation>المستوى</translation></message>
    <message><source>Relancé le</source><translation>ذكر في</translation></message>
    <message><source>Niv. relancé</source><translation>مستوى التذكير</translation></message>
    <message><source>Lettre</source><translation>رسالة</translation></message>
    <message><source>Copier le message</source><translation>نسخ الرسالة</translation></message>
    <message><source>Marquer relancé</source><translation>تسجيل التذكير</translation></message>
    <message><source>Enregistrer les niveaux</source><translation>حفظ المستويات</translation></message>
    <message><source>Niveaux (jours)</source><translation>المستويات (أيام)</translation></message>
    <message><source>Note</source><translation>ملاحظة</translation></message>
    <message><source>Lettres de relance</source><translation>رسائل التذكير</translation></message>
    <message><source>Marquer les clients de ces lettres comme relancés ?</source><translation>تسجيل التذكير لزبائن هذه الرسائل؟</translation></message>
    <message><source>Message copié. Marquer ce client comme relancé ?</source><translation>تم نسخ الرسالة. تسجيل التذكير لهذا الزبون؟</translation></message>
    <message><source>Choisissez un client dans la liste.</source><translation>اختر زبونا من القائمة.</translation></message>
    <message><source>Les niveaux doivent croître : niveau 1 &lt; niveau 2 &lt; niveau 3.</source><translation>يجب أن تتزايد المستويات: المستوى 1 &lt; المستوى 2 &lt; المستوى 3.</translation></message>
</context>
<!-- The titles of the printed lists, shown by the print preview. -->
<context>
    <name>ReportPreview</name>
    <message><source>Tous les Tiers</source><translation>كل المتعاملين</translation></message>
    <message><source>Les Clients Avec Crédit</source><translation>الزبائن المدينون</translation></message>
    <message><source>Liste des Clients Hos délai</source><translation>الزبائن المتجاوزون للأجل</translation></message>
    <message><source>Dette de Fournisseurs</source><translation>ديون الموردين</translation></message>
    <message><source>Ancienneté des créances</source><translation>أقدمية الديون</translation></message>
    <message><source>Lettres de relance</source><translation>رسائل التذكير</translation></message>
</context>
</TS>
